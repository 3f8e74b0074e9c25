// Hashing the world's records for every message of a long run is the trace's
// whole cost: optimised even in a debug build.
#include "support/fast_in_debug.h"

#include "support/run_trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/random.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/status_line.h"
#include "units/missiles.h"
#include "units/units.h"
#include "world/travel.h"
#include "support/sample_run.h"

namespace test_support {

namespace hl = plat::headless;

namespace {

// Open only between trace_run_if_asked and end_run_trace; null otherwise.
std::FILE* trace_file = nullptr;
// Counts up before the open, so a run whose file could not be opened still uses its number.
int runs_traced = 0;

// Whole 8-byte words are multiplied in and then folded with h >> 29, and the remaining bytes go in
// one at a time; words are read in host byte order.
u64 hash_bytes(u64 h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        u64 word = 0;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

template <typename T>
u64 hash_records(u64 h, const T& records) {
    // Hashes every byte of the whole object or array, padding included.
    return hash_bytes(h, &records, sizeof records);
}

// The record sets feed one running hash in a fixed order; changing that order changes every trace
// line.
u64 world_hash() {
    u64 h = 0xcbf29ce484222325ull;
    h = hash_records(h, units);
    h = hash_records(h, groups);
    h = hash_records(h, items);
    h = hash_records(h, location_piles);
    h = hash_records(h, world_piles);
    h = hash_records(h, villages);
    h = hash_records(h, quest_states);
    h = hash_records(h, missiles);
    h = hash_records(h, world_map);
    h = hash_records(h, garrison_state);
    return h;
}

// Per buffer, its state fields and its data length, not the data, all widened to i64 before
// hashing.
u64 sound_hash() {
    u64 h = 0xcbf29ce484222325ull;
    for (const hl::sound_buffer_state& b : hl::sound_buffers()) {
        const i64 fields[] = {b.id, b.volume, b.pan, b.playing, b.looping, b.released, b.started_at,
                              static_cast<i64>(b.data.size())};
        h = hash_bytes(h, fields, sizeof fields);
    }
    return h;
}

void trace_message(const hl::delivered_message& m) {
    // The selected unit's index in units, or -1 when none is selected.
    const long selected = current_unit == nullptr ? -1 : static_cast<long>(current_unit - units);
    std::fprintf(trace_file, "%u %x %x %x screen %016llx seed %08x world %016llx mode %d panel %d unit %ld bag %d status %d sound %016llx\n",
                 m.at, m.id, m.wparam, m.lparam, static_cast<unsigned long long>(screen_hash()), random_seed,
                 static_cast<unsigned long long>(world_hash()), game_mode, panel_mode, selected, bag_strip_unit,
                 status_timer, static_cast<unsigned long long>(sound_hash()));
}

}  // namespace

void trace_run_if_asked() {
    const char* dir = std::getenv("HEDRAN_TRACE_DIR");
    // An unset or empty variable means no trace.
    if (dir == nullptr || *dir == '\0') return;
    // The program's short name keeps the traces of different test programs apart.
    const std::string path = std::string(dir) + "/" + program_invocation_short_name + "." +
                             std::to_string(++runs_traced) + ".trace";
    trace_file = std::fopen(path.c_str(), "w");
    // When the file cannot be opened, no callback is installed and the run goes untraced.
    if (trace_file == nullptr) return;
    hl::trace_deliveries(trace_message);
}

void end_run_trace() {
    // The callback is removed before the file is closed, so no message writes to a closed file.
    hl::trace_deliveries({});
    if (trace_file != nullptr) std::fclose(trace_file);
    trace_file = nullptr;
}

}  // namespace test_support

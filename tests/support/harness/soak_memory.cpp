/*
 * Samples the process's memory during a long run and judges the resulting series. Each sample
 * first trims the heap, then takes a census of the pool. The census checks each loaded sprite
 * set's block and that the blocks in use lie packed from offset zero. The sample also reads the
 * resident size from /proc/self/statm, counts the resident pages of the pool and of the static
 * storage with mincore, and asks the headless platform how many sound buffers are open. The growth
 * check, the table and the summary work only from stored samples.
 */
#include "support/harness/soak_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "data/pool.h"
#include "data/sprite_cache.h"
#include "platform/headless/headless.h"
#include "sound/sound_output.h"

// The program's own static storage, from its first initialised data to its
// last zeroed byte (the linker's marks).
extern "C" char __data_start[], _end[];

namespace test_support {

namespace {

// The music's buffer and a voice beside the effects the mixer keeps.
constexpr int sound_buffers_at_most = sound_buffer_limit + 2;

long page_bytes() { return ::sysconf(_SC_PAGESIZE); }

// The second number in statm is the resident page count, so 5000 pages of 4096 bytes give 20000
// KiB. The result is -1 when the file cannot be read.
long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = -1;
    if (!(statm >> size >> resident)) return -1;
    return resident * page_bytes() / 1024;
}

// The resident pages of the bytes from `first` to `end`; -1 when unknown.
long resident_kib_of(const void* first, const void* end) {
    // The range is widened to whole pages, with the start rounded down and the end rounded up.
    // With 4096-byte pages, bytes 0x1010 to 0x3001 cover pages 0x1000 to 0x4000, which is three
    // pages. mincore sets the low bit of a page's byte when that page is resident.
    const auto page = static_cast<std::uintptr_t>(page_bytes());
    const auto from = reinterpret_cast<std::uintptr_t>(first) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(end) + page - 1) / page * page;
    std::vector<unsigned char> pages((to - from) / page);
    if (::mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0) return -1;
    const long resident = std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return (p & 1) != 0; });
    return resident * static_cast<long>(page) / 1024;
}

// The pool's pages that are resident: those its blocks have written.
long pool_resident_kib() { return pool_base == nullptr ? 0 : resident_kib_of(pool_base, pool_base + pool_size); }

std::string set_name(i32 id) { return "sprite set " + std::to_string(id); }

// A loaded set's block: in use, as large as its archive entry, and where the
// set's data address points.
void check_set_block(i32 id, i32 handle, pool_census& c) {
    // A handle outside the table, or a free block, ends the checks here, because the later checks
    // read that block's entry.
    if (handle < 0 || handle >= pool_handle_count || pool_blocks[handle].size == 0) {
        c.faults += set_name(id) + " is loaded in free handle " + std::to_string(handle) + "\n";
        return;
    }
    if (pool_blocks[handle].size != object_directory[id].size)
        c.faults += set_name(id) + " takes " + std::to_string(pool_blocks[handle].size) + " bytes for its " +
                    std::to_string(object_directory[id].size) + "\n";
    if (sprite_set_address(id) != pool_address(handle))
        c.faults += set_name(id) + " is read from bytes its block has left\n";
}

// Every block in use, lowest first, lies right after the one before, and the
// last ends where the free bytes begin.
void check_stacking(pool_census& c) {
    // Blocks in use are sorted by address, and the end starts at 0, so the lowest block must begin
    // at offset 0; any gap or overlap is a fault. For example, blocks at 0 of 100 bytes and at 100
    // of 50 bytes end at 150, which must equal the used bytes.
    std::vector<pool_block> used;
    for (const pool_block& b : pool_blocks)
        if (b.size != 0) used.push_back(b);
    std::sort(used.begin(), used.end(), [](const pool_block& a, const pool_block& b) { return a.address < b.address; });
    u32 end = 0;
    for (const pool_block& b : used) {
        if (b.address != end) c.faults += "a block at " + std::to_string(b.address) + " after the end " +
                                          std::to_string(end) + " of the one below\n";
        end = b.address + b.size;
    }
    // Reads c.used, so the caller has to set it before this check runs.
    if (end != c.used) c.faults += "the blocks end at " + std::to_string(end) + ", the used bytes at " +
                                   std::to_string(c.used) + "\n";
}

}  // namespace

// Gives an empty census when there is no pool. The archive sum counts every set that exists,
// loaded or not, while a set with a negative reference count is skipped as not loaded. The owner
// array maps each handle to the set that holds it, which catches a second set on the same block.
pool_census take_pool_census() {
    pool_census c;
    if (pool_base == nullptr) return c;
    c.used = pool_size - pool_free_bytes;
    std::vector<i32> owner(pool_handle_count, -1);
    for (i32 id = 0; id < sprite_set_count; ++id) {
        if (sprite_set_exists(id)) c.archive += object_directory[id].size;
        if (sprite_set_refs[id] < 0) continue;
        const i32 handle = sprite_set_pool_handle(id);
        check_set_block(id, handle, c);
        // An out-of-range handle, already reported, must not be used to index owner or the blocks.
        if (handle < 0 || handle >= pool_handle_count) continue;
        if (owner[handle] >= 0) c.faults += set_name(id) + " shares its block with " + set_name(owner[handle]) + "\n";
        owner[handle] = id;
        c.sets += pool_blocks[handle].size;
        ++c.sets_loaded;
    }
    // A block in use that no loaded set claims counts as fixed, start-up storage.
    for (i32 h = 0; h < pool_handle_count; ++h)
        if (pool_blocks[h].size != 0 && owner[h] < 0) {
            c.fixed += pool_blocks[h].size;
            ++c.fixed_blocks;
        }
    check_stacking(c);
    return c;
}

memory_sample sample_memory(int tick) {
    // The heap's free memory goes back to the system first, so that the
    // resident memory counts what is in use.
    ::malloc_trim(0);
    memory_sample s;
    s.tick = tick;
    s.pool = take_pool_census();
    s.resident_kib = resident_kib();
    s.pool_resident_kib = pool_resident_kib();
    // Covers the static storage between the linker's two marks.
    s.static_resident_kib = resident_kib_of(__data_start, _end);
    s.live_sounds = plat::headless::live_sound_buffers();
    return s;
}

namespace {

std::string at_tick(const memory_sample& s) { return "tick " + std::to_string(s.tick) + ": "; }

// The resident memory outside the pool and the static storage, where an unknown -1 counts as zero.
// For example, 50000 resident with 20000 in the pool and 3000 static leaves 27000 KiB.
long dynamic_kib(const memory_sample& s) {
    return s.resident_kib - std::max(0L, s.pool_resident_kib) - std::max(0L, s.static_resident_kib);
}

}  // namespace

// Pool faults, changes in the start-up blocks since the first sample, and excess sound buffers are
// checked on every sample. When resident is set, the first sample at or past the settled tick
// becomes the baseline. With a 2048 KiB bound, a rest that grows from 27000 to 29100 has grown by
// 2100 and is reported. An empty series gives "".
std::string memory_growth_faults(const std::vector<memory_sample>& series, const flatness& flat) {
    std::string faults;
    if (series.empty()) return faults;
    const memory_sample& first = series.front();
    const memory_sample* settled = nullptr;
    for (const memory_sample& s : series) {
        if (!s.pool.faults.empty()) faults += at_tick(s) + s.pool.faults;
        if (s.pool.fixed != first.pool.fixed || s.pool.fixed_blocks != first.pool.fixed_blocks)
            faults += at_tick(s) + "the start-up blocks are " + std::to_string(s.pool.fixed_blocks) + " of " +
                      std::to_string(s.pool.fixed) + " bytes, at first " + std::to_string(first.pool.fixed_blocks) +
                      " of " + std::to_string(first.pool.fixed) + " bytes\n";
        if (s.live_sounds > sound_buffers_at_most)
            faults += at_tick(s) + std::to_string(s.live_sounds) + " sound buffers open\n";
        if (!flat.resident || s.tick < flat.settled_tick) continue;
        if (settled == nullptr) settled = &s;
        if (dynamic_kib(s) - dynamic_kib(*settled) >= flat.bound_kib)
            faults += at_tick(s) + "the resident memory beside the pool and the static storage grew by " +
                      std::to_string(dynamic_kib(s) - dynamic_kib(*settled)) + " KiB since tick " +
                      std::to_string(settled->tick) + "\n";
    }
    return faults;
}

std::string memory_table(const std::vector<memory_sample>& series) {
    std::string table =
        "    tick  pool KiB  fixed KiB  sets KiB  sets  resident KiB  of it: pool  static  the rest  sounds\n";
    // snprintf cuts off a line longer than the buffer instead of overrunning it.
    char line[160];
    for (const memory_sample& s : series) {
        std::snprintf(line, sizeof line, "%8d  %8u  %9u  %8u  %4d  %12ld  %12ld  %6ld  %8ld  %6d\n", s.tick,
                      s.pool.used / 1024, s.pool.fixed / 1024, s.pool.sets / 1024, s.pool.sets_loaded,
                      s.resident_kib, s.pool_resident_kib, s.static_resident_kib, dynamic_kib(s), s.live_sounds);
        table += line;
    }
    return table;
}

// Starts at the first sample at or past the settled tick, or gives "" when there is none. Each
// measure's lowest and highest values are taken from there to the end.
std::string memory_summary(const std::vector<memory_sample>& series, int settled_tick) {
    const auto from = std::find_if(series.begin(), series.end(),
                                   [settled_tick](const memory_sample& s) { return s.tick >= settled_tick; });
    if (from == series.end()) return "";
    struct measure {
        const char* name;
        // The measures are captureless lambdas, so they convert to plain function pointers.
        long (*of)(const memory_sample&);
    };
    const measure measures[] = {
        {"pool in use", [](const memory_sample& s) { return static_cast<long>(s.pool.used / 1024); }},
        {"resident", [](const memory_sample& s) { return s.resident_kib; }},
        {"  the pool's pages", [](const memory_sample& s) { return s.pool_resident_kib; }},
        {"  static storage", [](const memory_sample& s) { return s.static_resident_kib; }},
        {"  the rest", dynamic_kib},
    };
    std::string text = "from tick " + std::to_string(from->tick) + " to " + std::to_string(series.back().tick) +
                       " (KiB): at the start, lowest, highest\n";
    for (const measure& m : measures) {
        long low = m.of(*from), high = low;
        for (auto s = from; s != series.end(); ++s) low = std::min(low, m.of(*s)), high = std::max(high, m.of(*s));
        text += std::string(m.name) + " " + std::to_string(m.of(*from)) + ", " + std::to_string(low) + ", " +
                std::to_string(high) + "\n";
    }
    return text;
}

}  // namespace test_support

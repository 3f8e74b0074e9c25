/*
 * Sets up and checks each fuzz input so that it runs from the same state. begin, or
 * begin_in_own_world, clears the stop flags, the memory files and the last outcome before a loader
 * runs. end checks the loader's result against the stop and stores it in the outcome the replay
 * compares. The pool is kept between inputs and only cleared while its size stays the same. Large
 * fixed-layout files travel as change lists: file_from_changes patches one static buffer and
 * records the spans it touched so the next call restores only those, and changes_of encodes a file
 * into that format for seeds.
 */
#include "harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/process.h"
#include "data/pool.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/fixture_bytes.h"

namespace fuzz {
namespace {

// The scratch folder: made on first use, removed when the process ends.
char scratch_path[64];

void remove_scratch_folder() { std::filesystem::remove_all(scratch_path); }

// Reset to its defaults at every begin, so an input never inherits the result, message or notes of
// the one before.
outcome last;
// The target whose own world stands, if any (see begin_in_own_world).
const char* standing_world = nullptr;

// Clears the three globals a stop sets, so end judges only what the current input's loader asked
// for.
void forget_stop() {
    quit_requested = 0;
    exit_code = exit_code_normal;
    exit_message[0] = '\0';
}

// The pool of this size, as if just made; made only when there is none of
// this size, as making one is slow under the sanitizers.
void fresh_pool(u32 bytes) {
    // Size 0 means the target wants no pool, so a pool left by an earlier target is destroyed.
    if (bytes == 0) {
        destroy_pool();
    } else if (pool_base != nullptr && pool_size == bytes) {
        // Same size as the standing pool: cleared in place instead of the slow create.
        clear_pool();
    } else if (create_pool(bytes) != bytes) {
        // create_pool returning any size other than the one asked for counts as failure.
        fail("no pool");
    }
}

void forget_last_input() {
    forget_stop();
    // A stop then leaves the pool and archives alone; the next begin restores them instead.
    keep_run_resources_at_stop(true);
    plat::memory_files_clear();
    last = {};
}

}  // namespace

std::vector<target>& targets() {
    static std::vector<target> all;
    return all;
}

const char* scratch_folder() {
    if (scratch_path[0] == '\0') {
        char pattern[] = "/tmp/hedran-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) fail("no scratch folder");
        std::snprintf(scratch_path, sizeof scratch_path, "%s/", pattern);
        std::atexit(remove_scratch_folder);
    }
    return scratch_path;
}

bool begin_in_own_world(const char* world) {
    forget_last_input();
    // Compared by string, and begin clears standing_world, so any plain target run in between
    // makes this false and the world is rebuilt.
    const bool standing = standing_world != nullptr && std::strcmp(standing_world, world) == 0;
    standing_world = world;
    return standing;
}

void begin(u32 pool_bytes) {
    forget_last_input();
    standing_world = nullptr;
    // Loaders build their paths from data_dir, which matches the prefix use_data_file registers
    // memory files under.
    std::snprintf(data_dir, sizeof data_dir, "%s", scratch_folder());
    fresh_pool(pool_bytes);
}

void use_data_file(const char* name, const u8* data, std::size_t size) {
    // The key is data_dir followed by the game name, the same path a loader forms.
    std::snprintf(text_buffer, sizeof text_buffer, "%s%s", data_dir, name);
    if (!plat::memory_file_set(text_buffer, data, size)) fail("too many files or too long a path");
}

void use_data_file(const char* name, const input& bytes) { use_data_file(name, bytes.data(), bytes.size()); }

void write_data_file(const char* name, const u8* data, std::size_t size) {
    if (!fixture::write_file(scratch_folder(), name, fixture::bytes(data, data + size))) fail("cannot write");
}

void write_data_file(const char* name, const input& bytes) { write_data_file(name, bytes.data(), bytes.size()); }

// Folds values in order by multiplying and adding; the +1 makes a noted 0 differ from no note (0 →
// 1).
void note(u64 value) { last.notes = last.notes * 1099511628211u + value + 1; }

void end(i32 result) {
    // A result of 0 must come with the fatal stop, and a result of 1 with no stop at all.
    if (result == 0 && !(quit_requested && exit_code == exit_code_fatal)) fail("a failure without the fatal stop");
    if (result != 0 && quit_requested) fail("a success after a stop");
    last.result = result;
    std::memcpy(last.message, exit_message, sizeof last.message);
    forget_stop();
    // The headless backend notes every video a script started; the input
    // gives back what its notes took.
    plat::headless::forget_videos_started();
}

namespace {

// The built file rests as its base between inputs; an input changes spans
// of it, which the next input puts back first.
struct changed_file {
    // 2 MB: file_from_changes clamps every length to this.
    static constexpr std::size_t longest = 2u << 20;  // twice the largest data file
    static constexpr std::size_t span_capacity = 1024;
    struct span {
        std::size_t at, count;
    };
    // Allocated once at full length, so a span at any offset below longest is written without
    // resizing.
    std::vector<u8> bytes = std::vector<u8>(longest);
    const input* base = nullptr;
    span changed[span_capacity];
    // Counts every change, even past span_capacity, so put_back_base can tell when spans went
    // unrecorded.
    std::size_t changed_count = 0;
};

// Bytes past the base read as zero, matching the rule that the file holds zeros beyond its base.
u8 base_byte(const input& base, std::size_t at) { return at < base.size() ? base[at] : 0; }

// Bytes [at, at + count) of the file as the base has them.
void put_back_span(changed_file& file, const input& base, std::size_t at, std::size_t count) {
    // Example: base of 10 bytes, at 8, count 5: 2 bytes come from the base and 3 are zeroed.
    const std::size_t from_base = at < base.size() ? std::min(count, base.size() - at) : 0;
    if (from_base) std::memcpy(&file.bytes[at], &base[at], from_base);
    std::memset(&file.bytes[at + from_base], 0, count - from_base);
}

void put_back_base(changed_file& file, const input& base) {
    // The base is recognised by its address, hence it must be static; a new base, or more changes
    // than recorded spans, rebuilds all 2 MB.
    if (file.base != &base || file.changed_count > changed_file::span_capacity) {
        put_back_span(file, base, 0, changed_file::longest);
    } else {
        for (std::size_t k = 0; k < file.changed_count; ++k)
            put_back_span(file, base, file.changed[k].at, file.changed[k].count);
    }
    file.base = &base;
    file.changed_count = 0;
}

}  // namespace

file_bytes file_from_changes(const u8* data, std::size_t size, const input& base) {
    // One buffer for every call, so the returned bytes stand only until the next call.
    static changed_file file;
    put_back_base(file, base);
    u32 given_length = 0;
    // An input shorter than 4 bytes leaves the length 0: an empty file.
    if (size >= sizeof given_length) std::memcpy(&given_length, data, sizeof given_length);
    const std::size_t length = std::min<std::size_t>(given_length, changed_file::longest);
    std::size_t at = sizeof given_length;
    // Each change header is 6 bytes (u32 offset, u16 count); a trailing partial header is ignored.
    while (at + 6 <= size) {
        u32 offset = 0;
        u16 count = 0;
        std::memcpy(&offset, data + at, sizeof offset);
        std::memcpy(&count, data + at + 4, sizeof count);
        at += 6;
        // A count running past the input's end takes only the bytes that remain.
        const std::size_t given = std::min<std::size_t>(count, size - at);
        // Changes starting at or past the length are skipped, though their bytes are still
        // consumed; with length 100, offset 95 and count 10, 5 bytes are written.
        if (offset < length) {
            const changed_file::span change{offset, std::min(given, length - offset)};
            std::memcpy(&file.bytes[change.at], data + at, change.count);
            if (file.changed_count < changed_file::span_capacity) file.changed[file.changed_count] = change;
            ++file.changed_count;
        }
        at += given;
    }
    // Past a base longer than the file, the file has ended.
    return {file.bytes.data(), length};
}

input changes_of(const input& file, const input& base) {
    input out;
    const auto put = [&out](u32 value, std::size_t bytes) {
        for (std::size_t k = 0; k < bytes; ++k) out.push_back(static_cast<u8>(value >> (8 * k)));
    };
    put(static_cast<u32>(file.size()), 4);
    // A run goes on over gaps shorter than a change's header.
    auto differs = [&](std::size_t k) { return file[k] != base_byte(base, k); };
    std::size_t i = 0;
    while (i < file.size()) {
        if (!differs(i)) {
            ++i;
            continue;
        }
        std::size_t end = i, same = 0;
        // Equal bytes extend a run until 6 in a row (a new header would cost 6) or 0xFFFF bytes,
        // so the count fits a u16; end stays one past the last differing byte. Differences at 10
        // and 14 give one change of 5 bytes; at 10 and 20, two changes.
        for (std::size_t k = i; k < file.size() && same < 6 && k - i < 0xFFFF; ++k) {
            same = differs(k) ? 0 : same + 1;
            if (differs(k)) end = k + 1;
        }
        put(static_cast<u32>(i), 4);
        put(static_cast<u32>(end - i), 2);
        out.insert(out.end(), file.begin() + static_cast<long>(i), file.begin() + static_cast<long>(end));
        i = end;
    }
    return out;
}

const outcome& last_outcome() { return last; }

// Forgetting the standing world makes the next begin_in_own_world return false.
void start_afresh() { standing_world = nullptr; }

// abort makes the input look like a crash, which the fuzzer keeps.
void fail(const char* what) {
    std::fprintf(stderr, "fuzz target failed: %s\n", what);
    std::abort();
}

void expect_inside(const void* p, u32 length, const void* first, u32 size, const char* what) {
    const auto at = reinterpret_cast<std::uintptr_t>(p), start = reinterpret_cast<std::uintptr_t>(first);
    // Subtracts offsets instead of adding p + length, so large values cannot wrap. With first at
    // 1000 and size 16, p at 1012 passes for length 4 and fails for 5.
    if (at < start || at - start > size || length > size - (at - start)) fail(what);
}

u16* scratch_surface() {
    // Width and clip are set on every call, so drawing uses full-screen bounds whatever was set
    // before.
    static u16 surface[screen_width * screen_height];
    set_surface_width(screen_width);
    set_clip(0, 0, screen_width - 1, screen_height - 1);
    return surface;
}

// An odd size picks 15, an even one 16.
i32 pixel_format_for(std::size_t size) { return size % 2 != 0 ? 15 : 16; }

}  // namespace fuzz

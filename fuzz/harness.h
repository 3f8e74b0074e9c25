#pragma once
// The fuzz targets of the data loaders. A target takes one input, makes it
// its loader's file in a scratch data folder, runs the loader and checks the
// outcome. A clean load and a fatal data error ("Bad file X", the program's
// own stop for a damaged file) are both clean results; a crash, a sanitizer
// report or a broken promise of the loader (a failure without the stop, a
// success after it, a loaded thing outside its memory) is a failure.
//
// Each target also gives its seeds: valid files made by the fixture writers.
// The same targets run under libFuzzer (fuzz_main.cpp, built with clang) and
// in the normal test build, which replays the seeds and every saved input
// (tests/fuzz/replay_test.cpp).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/types.h"

namespace fuzz {

using input = std::vector<u8>;

struct target {
    const char* name;  // the target's file name in fuzz/targets, without ".cpp"
    void (*run)(const u8* data, std::size_t size);
    std::vector<input> (*seeds)();
};

// Every target linked into the program.
std::vector<target>& targets();

struct registration {
    explicit registration(const target& t) { targets().push_back(t); }
};

// Writes `name` (a game path: backslashes name folders) in the scratch data
// folder, which `data_dir` names while a target runs.
void write_data_file(const char* name, const u8* data, std::size_t size);
void write_data_file(const char* name, const input& bytes);

// Before a loader runs: no stop asked for, the scratch folder as `data_dir`,
// and a fresh memory pool of `pool_bytes` (none for 0).
void begin(u32 pool_bytes);
// After it ran: `result` must be 1 without a stop, or 0 with the fatal data
// error stop. Then the stop is forgotten and the pool released.
void end(i32 result);
// Fails loudly, so that the fuzzer keeps the input.
[[noreturn]] void fail(const char* what);
// Fails unless `length` bytes at `p` lie inside [first, first + size).
void expect_inside(const void* p, u32 length, const void* first, u32 size, const char* what);

// A 1024 x 768 surface with the full-screen clip, for drawing what a loader
// accepted as a whole picture.
u16* scratch_surface();
// Whether the input picks the 5:5:5 display (its size is odd) or 5:6:5.
i32 pixel_format_for(std::size_t size);

}  // namespace fuzz

// Defines and registers target `name` with its seeds function:
//   HEDRAN_FUZZ_TARGET(settings, settings_seeds) { ... data, size ... }
#define HEDRAN_FUZZ_TARGET(name, seeds_function)                                                            \
    static void fuzz_run_##name(const u8* data, std::size_t size);                                          \
    static const fuzz::registration fuzz_registered_##name{fuzz::target{#name, fuzz_run_##name, seeds_function}}; \
    static void fuzz_run_##name(const u8* data, std::size_t size)

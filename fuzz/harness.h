#pragma once
// The fuzz targets of the data loaders. A target takes one input, hands it to
// its loader as the loader's file, runs the loader and checks the outcome. A
// clean load and a fatal data error ("Bad file X", the program's own stop for
// a damaged file) are both clean results; a crash, a sanitizer report or a
// broken promise of the loader (a failure without the stop, a success after
// it, a loaded thing outside its memory) is a failure.
//
// Every input starts from the same state, so that an input replayed alone
// behaves as it did when the fuzzer found it: the harness forgets the stop
// and the files of the last input, and clears the pool it keeps; a target
// that keeps a world of its own puts back what an input changed in it.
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

// ---------------------------------------------------------------- one run
// A target does, in this order: begin; use_data_file for the input and any
// fixed file its loader reads; the loader, and checks on what it loaded
// (fail on a broken promise); releases what the loader keeps open (an
// archive); end with the loader's result.

// Before the loader runs: no stop asked for, no files from the last input,
// `data_dir` naming the scratch data folder, and a pool of `pool_bytes`
// (none for 0). The pool is made once and kept: every block is freed and the
// bytes they held cleared, as in a pool just made. A stop no longer releases
// the pool or the archives; the next begin puts them in order.
void begin(u32 pool_bytes);
// The same for a target that keeps a world of its own from one input to the
// next (its pool, archives and data folder, made at its first input): only
// the stop and the last input's files are forgotten. The target puts back
// whatever an input can change in its world before it runs the loader.
// False when the world must be made (again): at the first input, and when
// another target ran since this world's last input (the replay runs every
// target in one process). `world` names it: the target's name.
bool begin_in_own_world(const char* world);

// The loaders read `name` (a game path in `data_dir`: backslashes name
// folders) from these bytes in memory. The bytes are not copied: the input
// itself, or a fixed file the target keeps (a static), stays as it is until
// end. Nothing is written to disk.
void use_data_file(const char* name, const u8* data, std::size_t size);
void use_data_file(const char* name, const input& bytes);

// A large file of fixed layout (a map, a world database, a script file) is
// given to its target as its changes to a base file (zeros, or an empty file
// of its kind), so that the fuzzer works on small inputs: it copies every
// input to fresh memory, which costs by the page. The input: the file's
// length (u32), then changes, each an offset (u32), a count (u16) and that
// many bytes. Beyond the base the file holds zeros; a change is cut at the
// file's end; an input ending inside a change's header ends there, and one
// too short for the length gives an empty file. The file is built in memory
// kept between runs and stands until the next call; `base` must stand as
// long (a static).
struct file_bytes {
    const u8* data;
    std::size_t size;
};
inline const input no_base;
file_bytes file_from_changes(const u8* data, std::size_t size, const input& base = no_base);
// The input that gives `file` (for seeds): its runs of bytes that differ
// from `base`.
input changes_of(const input& file, const input& base = no_base);

// Writes `name` into the scratch data folder on disk, for a loader that also
// writes or renames its files. Far slower than use_data_file: keep it to
// fixed files written once.
void write_data_file(const char* name, const u8* data, std::size_t size);
void write_data_file(const char* name, const input& bytes);
// The scratch data folder, ending in '/'.
const char* scratch_folder();

// Adds something the target computed from what was loaded to the outcome,
// so that the replay also sees a difference there.
void note(u64 value);
// After the loader ran: `result` must be 1 without a stop, or 0 with the
// fatal data error stop. The outcome is kept, then the stop is forgotten.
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

// ---------------------------------------------------------------- replay
// What the last run came to: the loader's result, the stop's message and
// what the target noted. The same input gives the same outcome whatever ran
// before it. (A run takes no memory it keeps: the fuzzer would look into
// that as a leak, which is slow.)
struct outcome {
    i32 result = -1;
    char message[256] = {};
    u64 notes = 0;
};
const outcome& last_outcome();
// The next input of a target with a world of its own makes that world anew,
// as at a fuzzer's first input.
void start_afresh();

}  // namespace fuzz

// Defines and registers target `name` with its seeds function:
//   HEDRAN_FUZZ_TARGET(settings, settings_seeds) { ... data, size ... }
#define HEDRAN_FUZZ_TARGET(name, seeds_function)                                                            \
    static void fuzz_run_##name(const u8* data, std::size_t size);                                          \
    static const fuzz::registration fuzz_registered_##name{fuzz::target{#name, fuzz_run_##name, seeds_function}}; \
    static void fuzz_run_##name(const u8* data, std::size_t size)

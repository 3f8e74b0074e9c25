#pragma once
// The memory of a long run, sampled as it goes: what the memory pool holds
// and whether the loaded data explains every byte of it, the process's
// resident memory inside and outside the pool, and the sound buffers still
// open; and whether the series stays flat once the run has settled.
#include <string>
#include <vector>

#include "base/types.h"

namespace test_support {

// The pool's blocks, told apart: those made at start-up, which live for the
// whole run, and the sprite sets loaded from OBJECTS.RES, the only blocks
// freed and made again during play.
struct pool_census {
    u32 used = 0;  // bytes the blocks take
    u32 fixed = 0;  // of them, the blocks that are no sprite set's
    i32 fixed_blocks = 0;
    u32 sets = 0;  // of them, the sprite sets loaded
    i32 sets_loaded = 0;
    u32 archive = 0;  // every set OBJECTS.RES holds: the most the sets can take
    std::string faults;  // blocks or bytes that nothing explains
};
pool_census take_pool_census();

struct memory_sample {
    int tick = 0;
    pool_census pool;
    long resident_kib = 0;  // the process's resident memory
    long pool_resident_kib = 0;  // of it, the pool's pages; -1 when unknown
    long static_resident_kib = 0;  // and the program's static storage (its caches among it)
    int live_sounds = 0;  // sound buffers created and not released
};
// The memory as it stands now, at the run's tick `tick`.
memory_sample sample_memory(int tick);

// What must hold of a series: every census sound (so the pool holds the
// start-up blocks and the sprite sets loaded, no more than OBJECTS.RES
// explains), the start-up blocks of the first sample unchanged, the open
// sound buffers within what the mixer holds, and, when `resident`, from the
// sample at `settled_tick` on, the resident memory beside the pool and the
// program's static storage (the heap, the stacks, the code) within
// `bound_kib` of that sample's. The pool's pages grow only with its use, the
// static storage's only up to its size (its caches touched for the first
// time). "" when all of it holds.
struct flatness {
    int settled_tick = 10000;
    long bound_kib = 2048;
    bool resident = true;
};
std::string memory_growth_faults(const std::vector<memory_sample>& series, const flatness& flat);

// The series as a table, one line a sample, for the run's report.
std::string memory_table(const std::vector<memory_sample>& series);
// The series in a few lines: each measure at the settled sample and its
// lowest and highest from there to the end.
std::string memory_summary(const std::vector<memory_sample>& series, int settled_tick);

}  // namespace test_support

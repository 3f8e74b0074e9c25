// What the soak judges of the memory it samples: a pool block that no
// start-up reservation or loaded sprite set explains, a set read from a
// block it no longer has, and resident memory beside the pool and the
// static storage that keeps growing once the run has settled.
#include <gtest/gtest.h>

#include <vector>

#include "data/pool.h"
#include "data/sprite_cache.h"
#include "support/harness/soak_memory.h"

namespace {

using namespace test_support;

class SoakMemory : public ::testing::Test {
protected:
    void SetUp() override {
        clear_sprite_sets();
        create_pool(64 * 1024);
    }
    void TearDown() override {
        destroy_pool();
        clear_sprite_sets();
    }
    static memory_sample at(int tick) {
        memory_sample s;
        s.tick = tick;
        s.pool = take_pool_census();
        return s;
    }
};

TEST_F(SoakMemory, ABlockReservedAfterStartUpIsALeak) {
    pool_alloc(1000);
    const memory_sample first = at(1000);
    EXPECT_EQ(first.pool.faults, "");
    EXPECT_EQ(first.pool.used, 1000u);
    EXPECT_EQ(first.pool.fixed_blocks, 1);
    pool_alloc(24);
    const memory_sample later = at(2000);
    EXPECT_EQ(memory_growth_faults({first, later}, flatness{}),
              "tick 2000: the start-up blocks are 2 of 1024 bytes, at first 1 of 1000 bytes\n");
}

TEST_F(SoakMemory, ASetLoadedInAFreedBlockIsNamed) {
    pool_alloc(1000);
    sprite_set_refs[31] = 0;  // loaded, as the cache marks it, in a handle nothing holds
    object_sprite_sets[31].pool_handle = 5;
    EXPECT_EQ(take_pool_census().faults, "sprite set 31 is loaded in free handle 5\n");
}

TEST(SoakResidentMemory, OnlyGrowthAfterTheRunSettledBeyondTheBoundCounts) {
    // Resident memory as pool pages, static storage and the rest (KiB).
    const auto sample = [](int tick, long pool, long statics, long rest) {
        memory_sample s;
        s.tick = tick;
        s.pool_resident_kib = pool;
        s.static_resident_kib = statics;
        s.resident_kib = pool + statics + rest;
        return s;
    };
    const std::vector<memory_sample> series = {
        sample(5000, 8000, 9000, 30000),    // before the run settled: anything goes
        sample(10000, 8000, 10000, 32000),  // settled
        sample(20000, 9000, 16000, 33000),  // the pool and the caches filled, the rest within 2 MiB
        sample(30000, 9000, 16000, 34048),  // 2 MiB more than when settled
    };
    flatness flat;
    EXPECT_EQ(memory_growth_faults(series, flat),
              "tick 30000: the resident memory beside the pool and the static storage grew by 2048 KiB since "
              "tick 10000\n");
    flat.resident = false;  // under AddressSanitizer
    EXPECT_EQ(memory_growth_faults(series, flat), "");
}

}  // namespace

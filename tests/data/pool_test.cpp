// The memory pool: stacked blocks, stable handles, compaction on free.
#include <gtest/gtest.h>

#include <cstring>

#include "base/process.h"
#include "data/pool.h"
#include "data/sprite_cache.h"

namespace {

class Pool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(create_pool(1000), 1000u); }
    void TearDown() override { destroy_pool(); }
    static void fill(i32 handle, u8 value) { std::memset(pool_address(handle), value, pool_blocks[handle].size); }
    static bool filled_with(i32 handle, u8 value) {
        const u8* p = pool_address(handle);
        for (u32 i = 0; i < pool_blocks[handle].size; ++i)
            if (p[i] != value) return false;
        return true;
    }
};

TEST_F(Pool, AllocatingExactlyTheFreeBytesSucceedsAndOneMoreFails) {
    EXPECT_EQ(pool_alloc(600), 0);
    EXPECT_EQ(pool_alloc(401), -1);
    EXPECT_EQ(pool_free_bytes, 400u);
    EXPECT_EQ(pool_alloc(400), 1);
    EXPECT_EQ(pool_free_bytes, 0u);
    EXPECT_EQ(pool_alloc(1), -1);
    EXPECT_EQ(pool_first_free, 2);
}

TEST_F(Pool, FreeingAMiddleBlockMovesTheBlocksAboveItDownUnchanged) {
    const i32 a = pool_alloc(100), b = pool_alloc(200), c = pool_alloc(300);
    fill(a, 0xAA);
    fill(b, 0xBB);
    fill(c, 0xCC);
    pool_free(b);
    EXPECT_EQ(pool_blocks[a].address, 0u);
    EXPECT_EQ(pool_blocks[c].address, 100u);
    EXPECT_TRUE(filled_with(a, 0xAA));
    EXPECT_TRUE(filled_with(c, 0xCC));
    EXPECT_EQ(pool_free_bytes, 600u);
    // The freed handle is the next one given out, at the new end of the used bytes.
    const i32 d = pool_alloc(50);
    EXPECT_EQ(d, b);
    EXPECT_EQ(pool_blocks[d].address, 400u);
    EXPECT_EQ(pool_address(d), pool_base + 400);
}

TEST_F(Pool, HandlesAboveTheFirstFreeOneAreSkipped) {
    for (int i = 0; i < 4; ++i) pool_alloc(10);
    pool_free(1);
    EXPECT_EQ(pool_alloc(10), 1);
    EXPECT_EQ(pool_alloc(10), 4);  // 2 and 3 are still in use
}

TEST_F(Pool, AFullHandleTableFailsLikeAFullPool) {
    for (i32 i = 0; i < pool_handle_count; ++i) ASSERT_EQ(pool_alloc(1), i);
    EXPECT_EQ(pool_alloc(0), -1);
    EXPECT_EQ(pool_alloc(1), -1);
    pool_free(500);
    EXPECT_EQ(pool_alloc(1), 500);
}

// A block of 0 bytes must not read as a free handle: the handle would be
// given out again while its owner still holds it.
TEST_F(Pool, AZeroByteRequestKeepsItsHandleToItself) {
    const i32 a = pool_alloc(10), empty = pool_alloc(0), c = pool_alloc(10);
    ASSERT_GE(empty, 0);
    EXPECT_NE(pool_address(empty), nullptr);
    pool_free(a);
    EXPECT_EQ(pool_alloc(10), a);
    const i32 next = pool_alloc(10);
    EXPECT_NE(next, empty);
    EXPECT_NE(next, c);
    pool_free(empty);
    EXPECT_EQ(pool_free_bytes, 1000u - 30u);
}

TEST_F(Pool, FreeingAnInvalidOrFreeHandleChangesNothing) {
    const i32 a = pool_alloc(100);
    pool_alloc(100);
    pool_free(-1);
    pool_free(pool_handle_count);
    pool_free(a);
    pool_free(a);
    EXPECT_EQ(pool_free_bytes, 900u);
    EXPECT_EQ(pool_address(a), nullptr);
}

// Unused sets are dropped by ascending id; a set in use stays, and its data
// address follows its block down.
TEST_F(Pool, MakingRoomDropsUnusedSetsUpToTheLastIdAndKeepsSetsInUse) {
    clear_sprite_sets();
    const i32 last = pool_alloc(400);  // set 999, unused by the location
    const i32 used = pool_alloc(300);  // set 500, in use
    object_sprite_sets[999].pool_handle = static_cast<u16>(last);
    object_sprite_sets[500].pool_handle = static_cast<u16>(used);
    sprite_set_refs[999] = 0;
    sprite_set_refs[500] = 2;
    fill(used, 0x55);

    EXPECT_EQ(pool_make_room(700), 1);
    EXPECT_EQ(sprite_set_refs[999], -1);
    EXPECT_EQ(sprite_set_refs[500], 2);
    EXPECT_EQ(pool_free_bytes, 700u);
    EXPECT_EQ(sprite_set_address(500), pool_base);
    EXPECT_TRUE(filled_with(used, 0x55));

    EXPECT_EQ(pool_make_room(701), 0);  // only the set in use is left
    EXPECT_EQ(sprite_set_refs[500], 2);
    clear_sprite_sets();
}

// Clearing gives the pool as it was made, in the same memory: every block
// freed and every byte any block held, freed ones too, back to zero.
TEST_F(Pool, ClearingFreesEveryBlockAndZeroesWhatTheyHeld) {
    u8* const base = pool_base;
    const i32 a = pool_alloc(300), b = pool_alloc(400);
    fill(a, 0xAA);
    fill(b, 0xBB);
    pool_free(a);  // b moves down; its old place above still holds its bytes
    clear_pool();
    EXPECT_EQ(pool_base, base);
    EXPECT_EQ(pool_free_bytes, 1000u);
    EXPECT_EQ(pool_first_free, 0);
    EXPECT_EQ(pool_address(b), nullptr);
    for (u32 i = 0; i < pool_size; ++i) ASSERT_EQ(base[i], 0) << i;
    EXPECT_EQ(pool_alloc(1000), 0);
}

// The fuzz targets keep their pool through the stops their inputs cause.
TEST_F(Pool, TheStopReleasesThePoolUnlessTheRunKeepsItsResources) {
    keep_run_resources_at_stop(true);
    exit_program("Bad file X", exit_code_fatal);
    EXPECT_NE(pool_base, nullptr);
    keep_run_resources_at_stop(false);
    exit_program("Bad file X", exit_code_fatal);
    EXPECT_EQ(pool_base, nullptr);
    quit_requested = 0;
    exit_code = 0;
    exit_message[0] = '\0';
}

TEST_F(Pool, NothingIsReservedAfterThePoolIsDestroyed) {
    destroy_pool();
    EXPECT_EQ(pool_alloc(1), -1);
    EXPECT_EQ(pool_base, nullptr);
}

}  // namespace

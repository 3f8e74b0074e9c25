// The game's one random generator and its seed from the time of day.
#include <gtest/gtest.h>

#include "data/random.h"
#include "platform/headless/headless.h"

namespace {

TEST(Random, TheGeneratorGivesItsKnownSequence) {
    random_seed = 1;
    EXPECT_EQ(random_next(), 16838);
    EXPECT_EQ(random_next(), 5758);
    EXPECT_EQ(random_next(), 10113);
    EXPECT_EQ(random_next(), 17515);
    random_seed = 0xFFFFFFFFu;  // the seed wraps at 32 bits; draws stay below 0x8000
    const i32 draw = random_next();
    EXPECT_GE(draw, 0);
    EXPECT_LE(draw, 0x7FFF);
}

TEST(Random, APickBelowTwoIsZeroWithoutADraw) {
    for (const i32 n : {1, 0, -5}) {
        random_seed = 77;
        EXPECT_EQ(random_below(n), 0) << n;
        EXPECT_EQ(random_seed, 77u) << n;
    }
    random_seed = 1;
    EXPECT_EQ(random_below(100), 16838 % 100);
    EXPECT_NE(random_seed, 1u);
}

TEST(Random, TheSeedPacksTheTimeOfDay) {
    plat::headless::reset();
    plat::headless::set_local_time({2026, 7, 9, 13, 45, 30, 99});
    const u32 expected = 13u | 45u << 8 | 30u << 16 | 99u << 24;
    EXPECT_EQ(seed_random(), expected);
    EXPECT_EQ(random_seed, expected);
}

}  // namespace

/*
 * Tests the day-night tint that daylight_tint computes from game_ticks, along with the night and
 * shadows_on globals it sets on each call. Each test starts from a reset location. The fixture's
 * at helper writes the tick, calls daylight_tint and splits the packed result into signed channel
 * levels. The tests cover the phase boundaries, how gradually the tint changes, the cast_shadows
 * and day_night_tint switches and a fixed location_tint that overrides the cycle.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/settings.h"
#include "shell/game_state.h"
#include "support/location_fixture.h"
#include "view/daylight.h"
#include "world/travel.h"

namespace lf = location_fixture;

namespace {

// Signed channel levels are compared as one value, so a whole tint fits in one EXPECT_EQ, and
// operator<< prints all three channels on failure.
struct levels {
    i32 red, green, blue;
    bool operator==(const levels&) const = default;
};

// Bits 16-23, 8-15 and 0-7 become red, green and blue, each read as a signed byte, so a channel
// stored as 0xCE comes back as -50.
levels unpack(u32 tint) {
    return {static_cast<i8>(tint >> 16), static_cast<i8>(tint >> 8), static_cast<i8>(tint)};
}

std::ostream& operator<<(std::ostream& os, const levels& l) {
    return os << "(" << l.red << ", " << l.green << ", " << l.blue << ")";
}

class Daylight : public ::testing::Test {
protected:
    void SetUp() override { lf::reset(); }
    // Sets the global tick first because daylight_tint reads it. The call also leaves night and
    // shadows_on set for that tick, and the tests read them afterwards.
    levels at(i32 tick) {
        game_ticks = tick;
        return unpack(daylight_tint());
    }
};

struct hour_case {
    i32 tick;
    levels tint;
    i32 night;
    i32 shadows;
};

TEST_F(Daylight, EveryPhaseBoundaryGivesItsTintNightAndShadows) {
    // The ticks sit on and beside each phase edge. Night is expected from 8100 through 18899, and
    // shadows are expected off from 11821 through 16199. The last row, 21600 + 8100, matches the
    // row for 8100, which shows the cycle repeats every 21600 ticks.
    const hour_case cases[] = {
        {0, {0, 0, 0}, 0, 1},
        {1799, {0, 0, 0}, 0, 1},
        {1800, {0, 0, 0}, 0, 1},
        {1803, {1, 0, 0}, 0, 1},
        {1824, {12, 6, 0}, 0, 1},
        {1829, {12, 6, 0}, 0, 1},
        {3569, {12, 6, 0}, 0, 1},
        {3570, {12, 6, 0}, 0, 1},
        {3594, {0, 0, 0}, 0, 1},
        {5400, {0, 0, 0}, 0, 1},
        {5410, {1, -2, -5}, 0, 1},
        {5500, {10, -20, -50}, 0, 1},
        {8099, {10, -20, -50}, 0, 1},
        {8100, {10, -20, -50}, 1, 1},
        {8102, {9, -21, -50}, 1, 1},
        {8106, {9, -23, -52}, 1, 1},
        {8160, {0, -50, -70}, 1, 1},
        {11699, {0, -50, -70}, 1, 1},
        {11820, {-60, -70, -70}, 1, 1},
        {11821, {-60, -70, -70}, 1, 0},
        {11909, {-60, -56, -70}, 1, 0},
        {11910, {-60, -50, -70}, 1, 0},
        {16155, {-60, -50, -70}, 1, 0},
        {16195, {-60, -70, -70}, 1, 0},
        {16199, {-60, -70, -70}, 1, 0},
        {16200, {-60, -70, -70}, 1, 1},
        {16202, {-59, -70, -69}, 1, 1},
        {16300, {-30, -60, -20}, 1, 1},
        {18899, {-30, -60, -20}, 1, 1},
        {18900, {-30, -60, -20}, 0, 1},
        {19020, {0, 0, 0}, 0, 1},
        {21599, {0, 0, 0}, 0, 1},
        {21600, {0, 0, 0}, 0, 1},
        {21600 + 8100, {10, -20, -50}, 1, 1},
    };
    for (const hour_case& c : cases) {
        EXPECT_EQ(at(c.tick), c.tint) << "tick " << c.tick;
        // Only whether night is zero or not is compared, since the test treats any non-zero value
        // as night.
        EXPECT_EQ(night != 0, c.night != 0) << "tick " << c.tick;
        EXPECT_EQ(shadows_on, c.shadows) << "tick " << c.tick;
    }
}

// Every change of the cycle is a step of at most one per cent per tick, but
// for green's jump from -56 to -50 at tick 11910.
TEST_F(Daylight, TheCycleChangesGraduallyExceptGreenAt11910) {
    levels last = at(0);
    // Walks one whole cycle tick by tick against the previous tick's tint. ASSERT stops at the
    // first break, so one failure does not report thousands of ticks.
    for (i32 t = 1; t <= 21600; ++t) {
        const levels now = at(t);
        const i32 limit = t == 11910 ? 6 : 1;
        ASSERT_LE(std::abs(now.red - last.red), 1) << "tick " << t;
        ASSERT_LE(std::abs(now.green - last.green), limit) << "tick " << t;
        ASSERT_LE(std::abs(now.blue - last.blue), 1) << "tick " << t;
        last = now;
    }
}

TEST_F(Daylight, CastShadowsOffMeansNoShadowsAtAnyHour) {
    // Ticks 0, 5000 and 17000 fall where the cycle would otherwise turn shadows on.
    cast_shadows = 0;
    for (i32 t : {0, 5000, 9000, 17000}) {
        at(t);
        EXPECT_EQ(shadows_on, 0) << t;
    }
}

TEST_F(Daylight, AFixedTintReplacesTheCycle) {
    const u32 fixed = pack_tint(-20, 5, 30);
    // A top byte of 1 over the packed tint asks for night. daylight_tint is expected to return
    // only the packed tint, and to keep shadows on even at tick 12000, where the cycle turns them
    // off.
    location_tint = static_cast<i32>(0x01000000u | fixed);
    for (i32 t : {0, 5000, 9000, 12000}) {
        game_ticks = t;
        EXPECT_EQ(daylight_tint(), fixed) << t;
        EXPECT_NE(night, 0) << "the top byte makes it night";
        EXPECT_EQ(shadows_on, 1) << "shadows as set, even in the darkest hours";
    }
    // The same tint without the top byte never gives night, even at 9000 and 12000, which the
    // cycle counts as night.
    location_tint = static_cast<i32>(fixed);
    for (i32 t : {5000, 9000, 12000}) {
        game_ticks = t;
        EXPECT_EQ(daylight_tint(), fixed) << t;
        EXPECT_EQ(night, 0) << "never night without the top byte";
    }
}

TEST_F(Daylight, WithTheCycleSwitchedOffThereIsNoTintAndNoNight) {
    // With the cycle switched off, every tick gives a zero tint and no night.
    day_night_tint = 0;
    for (i32 t : {0, 5000, 9000, 12000, 17000}) {
        EXPECT_EQ(at(t), (levels{0, 0, 0})) << t;
        EXPECT_EQ(night, 0) << t;
    }
}

}  // namespace

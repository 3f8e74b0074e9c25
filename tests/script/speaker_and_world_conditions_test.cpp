// The condition operations on the speaker, the bands and raiders of a
// location, the map and the clock, on the small world: each case arranges
// the world, evaluates the test and sees that it changed nothing (but the
// random draw of operation 28).
#include <gtest/gtest.h>

#include "data/random.h"
#include "data/world_database.h"
#include "ops_world.h"
#include "script/interpreter.h"
#include "shell/game_state.h"
#include "units/units.h"
#include "view/daylight.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace {

using namespace ops_world;

// Drives condition operations of the OpsWorld fixture through expect_cases, one row per case: a
// label, an optional setup, the operation number, its argument and the expected result. A null
// setup tests the world as the fixture built it. The setup factories capture their numbers by
// value, so each returned lambda keeps them after the factory returns. no_speaker clears speaker
// for the rows that must fail without one. The random test instead calls run_op directly and
// recomputes each seed step, so it checks both the draw and the seed.
void no_speaker() { speaker = nullptr; }

// ---------------------------------------------------------------- the speaker

TEST_F(OpsWorld, TheSpeakerTestsReadTheSpeakerAndFailWithoutOne) {
    // Sets the speaker's healing skill and the hero's health. Op 12 with argument 0 passes for a
    // healer of 50 at health 799 but not at 800, and argument 1 passes only with the healer of 95.
    auto healer = [](i32 skill, i32 hero_health) {
        return [=] {
            speaker->skills[skill_healing] = static_cast<u8>(skill);
            hero->health = static_cast<i16>(hero_health);
        };
    };
    // At step 100, a stamp of 40 lies 60 steps back and a stamp of 160 lies 60 ahead; either way
    // op 20 passes with argument 60 and fails with 61.
    auto stamped = [](u16 stamp) {
        return [=] {
            game_ticks = 1500;  // step 100
            speaker->time_stamp = stamp;
        };
    };
    expect_cases({
        {"a healer of 50 heals a hero below 800", healer(50, 799), 12, 0, 1},
        {"but not nearly to full", healer(50, 799), 12, 1, 0},
        {"a healer of 95 heals nearly to full", healer(95, 1000), 12, 1, 1},
        {"no healer for a hero at his level", healer(50, 800), 12, 0, 0},
        {"no speaker, no healer", [] { hero->health = 10; speaker = nullptr; }, 12, 0, 0},
        {"the speaker's health 100 asked 100", nullptr, 14, 100, 1},
        {"the speaker's health 100 asked 101", nullptr, 14, 101, 0},
        {"no speaker's health", no_speaker, 14, 0, 0},
        {"60 steps since the stamp", stamped(40), 20, 60, 1},
        {"not 61 steps", stamped(40), 20, 61, 0},
        {"a stamp ahead counts the same", stamped(160), 20, 60, 1},
        // The clock past 16 bits reads as its low 16 bits: 1500 ticks, step 100.
        {"60 steps on a clock past 16 bits", [] { game_ticks = 0x10000 + 1500; speaker->time_stamp = 40; }, 20, 60, 1},
        {"not 61 on a clock past 16 bits", [] { game_ticks = 0x10000 + 1500; speaker->time_stamp = 40; }, 20, 61, 0},
        {"no speaker, no stamp", no_speaker, 20, 0, 0},
        {"the speaker tracks at 30", [] { speaker->skills[skill_tracking] = 30; }, 30, 30, 1},
        {"not at 31", [] { speaker->skills[skill_tracking] = 30; }, 30, 31, 0},
        {"no speaker tracks", no_speaker, 30, 0, 0},
    });
}

// ---------------------------------------------------------------- the world, the raiders and the time

TEST_F(OpsWorld, ABandIsDefeatedWhenTheChosenBandHasNobodyAbleLeft) {
    // Removes every member; setting action_dying on one member does not defeat the band.
    auto band_dies = [] {
        for (i32 k = 0; k < band_size; ++k) band_member(k)->kind = kind_removed;
    };
    // Party 6 takes the band's group, which makes the band raiders.
    auto band_is_raiders = [] { raider_parties[6].group = band_group; };
    auto defenders_leave = [] { groups[defenders_group].location_id = bare_place; };
    // The argument's multiples of 256 give a skip count over the location: 256 + here skips one
    // band and 2 * 256 + here skips two. Location 0 gives 0.
    expect_cases({
        {"the band stands", nullptr, 0, here, 0},
        {"the band is dead", band_dies, 0, here, 1},
        {"one member dying still stands", [] { band_member(0)->action = action_dying; }, 0, here, 0},
        {"no band at the location", [] { groups[0].location_id = bare_place; }, 0, bare_place, 1},
        {"the party does not count", [] { groups[0].location_id = bare_place; }, 0, bare_place, 1},
        {"skip 1 passes the band over", band_dies, 0, 256 + here, 0},
        {"skip 2 leaves no band", nullptr, 0, 2 * 256 + here, 1},
        {"raiders are never the pick", [&] { band_is_raiders(); band_dies(); }, 0, here, 0},
        {"only raiders left is a defeat",
         [&] {
             band_is_raiders();
             defenders_leave();
         },
         0, here, 1},
        {"dead raiders passed over by skip still count as skipped",
         [&] {
             band_is_raiders();
             band_dies();
         },
         0, 256 + here, 0},
        {"raiders passed over by skip still count as skipped",
         [&] {
             band_is_raiders();
             // With skip 1 passing over the raiders, the next band is the defenders, so emptying
             // them turns the result to 1.
             groups[defenders_group].count = 0;
         },
         0, 256 + here, 1},
        {"location 0 names no place", nullptr, 0, 0, 0},
    });
}

TEST_F(OpsWorld, RaidersHoldALocationWhileOneOfThemStands) {
    // Party 3 holds a location with the band as its group; rows where it holds expect 4, not 1.
    auto raiders_hold = [](i32 location) {
        return [=] {
            raider_parties[3].group = band_group;
            raider_parties[3].held_location = static_cast<i8>(location);
        };
    };
    expect_cases({
        {"party 3 holds the place", raiders_hold(here), 27, here, 4},
        {"0 asks for the current place", raiders_hold(here), 27, 0, 4},
        {"it holds another place", raiders_hold(bare_place), 27, here, 0},
        {"all dead",
         [&] {
             raiders_hold(here)();
             // action_dying_third on every member counts as none standing.
             for (i32 k = 0; k < band_size; ++k) band_member(k)->action = action_dying_third;
         },
         27, here, 0},
        {"not spawned", [&] { raiders_hold(here)(); raider_parties[3].group = 0; }, 27, here, 0},
        {"a group outside the table", [&] { raiders_hold(here)(); raider_parties[3].group = 255; }, 27, here, 0},
        {"on the world map nobody holds the current place",
         [&] {
             // The party holds -1 while current_location is also -1, yet argument 0 still finds no
             // hold.
             raiders_hold(-1)();
             current_location = -1;
         },
         27, 0, 0},
    });
}

TEST_F(OpsWorld, TheLocationTheNightAndTheShip) {
    // The sprite number that op 31 checks, only on the last static sprite: 340 placed last passes
    // and 341 fails.
    constexpr u16 ship = 340;
    auto ship_drawn = [](u32 last_sprite, i32 count) {
        return [=] {
            static_sprite_count = count;
            // Only the last of count sprites is written; count 0 writes none.
            if (count > 0) static_sprites[count - 1].sprite = last_sprite;
        };
    };
    expect_cases({
        {"the current location", nullptr, 22, here, 1},
        {"another location", nullptr, 22, bare_place, 0},
        {"the day", nullptr, 24, 0, 0},
        {"the night", [] { night = 1; }, 24, 0, 1},
        {"the ship placed last", ship_drawn(ship, 3), 31, 0, 1},
        {"another sprite last", ship_drawn(ship + 1, 3), 31, 0, 0},
        {"no static sprites", ship_drawn(ship, 0), 31, 0, 0},
        {"a place without mooring",
         [&] {
             ship_drawn(ship, 3)();
             // bare_place has no mooring, so the same sprite fails there.
             script_location = bare_place;
         },
         31, 0, 0},
    });
}

TEST_F(OpsWorld, TheRandomTestDrawsOnceAndOnlyFromTwoOn) {
    // Arguments below 2 pass without a draw, so the seed stays at 1.
    for (const i32 n : {-5, 0, 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(run_op(28, n), 1);
        EXPECT_EQ(random_seed, 1u);
    }
    i32 held = 0;
    for (i32 k = 0; k < 60; ++k) {
        u32 seed = random_seed;
        // The C library's classic linear congruential step. The draw is bits 16 to 30 of the new
        // seed, and the test passes when the draw divides by the argument, about one time in three
        // for 3.
        const u32 expected_seed = seed * 1103515245u + 12345u;
        const i32 draw = static_cast<i32>((expected_seed >> 16) & 0x7FFF);
        const i32 result = run_op(28, 3);
        EXPECT_EQ(random_seed, expected_seed);
        EXPECT_EQ(result, draw % 3 == 0 ? 1 : 0);
        held += result;
    }
    // Sixty draws must give at least one pass and one failure, so the result cannot be constant.
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 60);
}

}  // namespace

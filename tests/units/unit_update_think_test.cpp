// The unit update's timers of an able unit: pausing, sparring, practising and
// listening, the turn to a point's facing, and the order of the draws when
// several units practise in one tick.
#include "units/unit_update.h"

#include <gtest/gtest.h>

#include "data/random.h"
#include "script/interpreter.h"
#include "shell/game_state.h"
#include "support/animation_fixture.h"
#include "support/unit_update_fixture.h"
#include "ui/panels.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::place_group;
using test_support::run_update_ticks;
using test_support::standing_human;

constexpr i32 trainers = 3;
constexpr i32 point_index = 5;

class UnitUpdateThink : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_update_world(); }

    // A unit of the trainers' group at (40, 60) in `mode`, its current
    // waypoint a point with this facing byte.
    static unit* at_point(u8 mode, u8 wait_timer, u8 point_facing = dir_east) {
        unit* u = standing_human(1, 40, 60, dir_east);
        group* g = place_group(trainers, 1, 1);
        g->points[point_index] = {static_cast<u8>(point_sparring_day | point_facing), 40, 60, 0x11};
        u->waypoints[0] = point_index;
        u->waypoints[1] = -1;
        u->mode = mode;
        u->wait_timer = wait_timer;
        return u;
    }

    // Runs one update on a tick whose clock is `clock`.
    static void tick_at(i32 clock) {
        game_ticks = clock;
        units_update();
    }
};

TEST_F(UnitUpdateThink, APauseEndsOnlyByItsCountdownOrAnAlarm) {
    unit* u = at_point(unit_mode_pause, 2);
    for (i32 clock = 1; clock < 32; ++clock) tick_at(clock);
    EXPECT_EQ(u->wait_timer, 1) << "one count each 16 ticks";
    EXPECT_EQ(u->mode, unit_mode_pause);
    tick_at(32);
    EXPECT_EQ(u->wait_timer, 0);
    EXPECT_EQ(u->mode, unit_mode_idle);

    // Without a countdown the pause lasts.
    SetUp();
    u = at_point(mode_follow_leader | unit_mode_pause, 0);
    for (i32 clock = 1; clock < 200; ++clock) tick_at(clock);
    EXPECT_EQ(u->mode, mode_follow_leader | unit_mode_pause);

    // An alarm stops it at once, keeping the lasting bits.
    SetUp();
    u = at_point(mode_follow_leader | unit_mode_pause, 9);
    groups[trainers].alarm = 1;
    tick_at(3);
    EXPECT_EQ(u->mode, mode_follow_leader);
}

TEST_F(UnitUpdateThink, AUnitAtAPointTurnsToThePointsFacingOneStepATick) {
    struct point_case {
        const char* what;
        u8 facing_byte;
        i8 waypoint;
        i32 facing_after;
    } cases[] = {
        {"the point's facing", dir_south, point_index, dir_south},
        {"a point without a facing", 9, point_index, dir_east},
        {"no current waypoint", dir_south, -1, dir_east},
        {"a waypoint past the points", dir_south, 100, dir_east},
    };
    for (const point_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = at_point(unit_mode_pause, 5, c.facing_byte);
        u->waypoints[0] = c.waypoint;
        tick_at(1);
        EXPECT_EQ(u->facing, c.facing_after == dir_east ? dir_east : dir_south_east);
        tick_at(2);
        EXPECT_EQ(u->facing, c.facing_after);
        tick_at(3);
        EXPECT_EQ(u->facing, c.facing_after);
    }
}

TEST_F(UnitUpdateThink, SparringPartnersTwoCellsApartTradeBlows) {
    struct bout {
        const char* what;
        i32 partner_group;
        i32 partner_action;
        u8 facing_byte;
        i8 waypoint;
        bool unit_strikes, partner_strikes, partner_learns;
    } cases[] = {
        {"a partner of another group", 5, action_stand, dir_east, point_index, true, true, false},
        {"a partner of the hero's group", 0, action_stand, dir_east, point_index, true, true, true},
        {"a walking partner", 5, action_walk, dir_east, point_index, true, false, false},
        {"a dying partner", 5, action_dying, dir_east, point_index, false, false, false},
        {"a point without a facing", 5, action_stand, 8, point_index, false, false, false},
        {"no current waypoint", 5, action_stand, dir_east, -1, false, false, false},
        {"a waypoint past the points", 5, action_stand, dir_east, 60, false, false, false},
    };
    for (const bout& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = at_point(unit_mode_spar, 5, c.facing_byte);
        u->waypoints[0] = c.waypoint;
        // Two cells east; its group is not on the location, so only the
        // sparring unit moves it.
        unit* partner = standing_human(4, 40, 62, dir_north);
        place_group(c.partner_group, 4, 1, test_support::update_location + 1);
        unit_set_action(partner, c.partner_action);
        tick_at(1024);
        EXPECT_EQ(u->action == action_blow, c.unit_strikes) << int(u->action);
        EXPECT_EQ(partner->action == action_blow, c.partner_strikes) << int(partner->action);
        if (c.partner_strikes) {
            EXPECT_EQ(partner->step_time, 3) << "half the sparring unit's six frames";
            EXPECT_EQ(partner->facing, c.partner_learns ? dir_west : dir_north);
        }
        EXPECT_EQ(i32{partner->experience}, c.partner_learns ? 1 : 0);
        EXPECT_EQ(u->mode, unit_mode_spar);
        EXPECT_EQ(u->wait_timer, 4);
    }
}

TEST_F(UnitUpdateThink, PractisingUnitsStrikeWithDrawnDelaysInTheOrderTheyAreVisited) {
    // Two practising units, the later in the array in the group visited
    // first: each strike draws the blow's delay, then the practice delay
    // below half the blow's frames, in that order.
    unit* first = standing_human(9, 40, 60, dir_east);
    unit* second = standing_human(2, 44, 60, dir_east);
    place_group(1, 9, 1);
    place_group(2, 2, 1);
    for (unit* u : {first, second}) {
        u->mode = unit_mode_practice;
        u->wait_timer = 5;
    }
    for (u32 seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        for (unit* u : {first, second}) unit_set_action(u, action_stand);
        random_seed = seed;
        u32 replay = seed;
        i32 expected[2] = {};
        for (i32& delay : expected) {
            test_support::replay_draw(&replay);  // the blow's own delay, replaced
            delay = test_support::replay_draw(&replay) % 3;
        }
        tick_at(16 * static_cast<i32>(seed));
        i32 k = 0;
        for (const unit* u : {first, second}) {
            const i32 delay = expected[k++];
            EXPECT_EQ(u->action, action_blow);
            // The blow's tick in the same update counts the delay down or
            // plays the first frame.
            EXPECT_EQ(u->step_time, delay > 0 ? delay - 1 : 0);
            EXPECT_EQ(u->frame, delay > 0 ? 0 : 1);
        }
        EXPECT_EQ(random_seed, replay) << "nothing else drew";
    }

    // Under two frames' worth of half a blow the practice delay draws nothing.
    test_support::set_human_frames(action_blow, 3);
    first->wait_timer = second->wait_timer = 5;
    for (unit* u : {first, second}) unit_set_action(u, action_stand);
    const u32 seed = random_seed;
    tick_at(160);
    EXPECT_EQ(test_support::draws_between(seed, random_seed), 2) << "one blow delay each";
}

TEST_F(UnitUpdateThink, AListenerFacesTheHeroWhileTheTalkLasts) {
    struct talk {
        const char* what;
        bool conversation_open, hero_coming;
        bool listens;
    } cases[] = {
        {"in conversation", true, false, true},
        {"the hero on the way", false, true, true},
        {"nobody talks", false, false, false},
    };
    for (const talk& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* h = standing_human(0, 40, 56, dir_east);
        place_group(0, 0, 1, test_support::update_location + 1);
        unit* u = at_point(unit_mode_listen, 100);
        u->facing = dir_east;
        if (c.conversation_open) {
            panel_mode = panel_dialogue;
            speaker = u;
        }
        if (c.hero_coming) {
            h->mode = order_talk;
            h->target = static_cast<i16>(unit_id_of(u));
        }
        for (i32 clock = 1; clock <= 5; ++clock) tick_at(clock);
        if (c.listens) {
            EXPECT_EQ(u->mode, unit_mode_listen);
            EXPECT_EQ(u->facing, dir_west);
        } else {
            // The listening ends; what the unit then thinks of doing is its own.
            EXPECT_NE(u->mode & mode_low_nibble, unit_mode_listen);
        }
    }
}

}  // namespace

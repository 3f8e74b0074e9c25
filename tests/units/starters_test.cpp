// The small fixed starters: standing, stopping, dying, shots and blows.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/random.h"
#include "items/item_types.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::standing_creature;
using test_support::standing_human;

// Every test starts from a freshly reset movement world; tests that call SetUp() again in their
// body do so to clear the world between sub-cases.
class Starters : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_movement_world(); }
};

TEST_F(Starters, StandingPlaysOutAndNowAndThenFidgets) {
    // A creature in its rising animation at frame 0 counts as dormant, and unit_stand must leave
    // that action alone.
    unit* dormant = standing_creature(3, 'L');
    dormant->action = action_rise;
    dormant->frame = 0;
    unit_stand(dormant);
    EXPECT_EQ(dormant->action, action_rise) << "a dormant creature stays down";

    unit* u = standing_human(0);
    // Mid-animation at frame 3, unit_stand must not restart or switch the stand, so the frame is
    // unchanged.
    unit_set_animation(u, action_stand);
    u->frame = 3;
    unit_stand(u);
    EXPECT_EQ(u->frame, 3) << "a standing animation plays to its end";

    // Each case gives the flags and mode to set, the stand action expected when no fidget is
    // drawn, and the fidget action expected when one is; the last case repeats action_stand so any
    // fidget would fail it.
    struct fidget {
        const char* what;
        u8 flags;
        u8 mode;
        i32 stand, fidget;
    } cases[] = {
        {"idle, weapons drawn", unit_flag_weapons_drawn, unit_mode_idle, action_stand, action_fidget},
        {"pausing, sheathed", 0, mode_follow_leader | unit_mode_pause, action_stand_sheathed,
         action_fidget_sheathed},
        {"in an order: never", unit_flag_weapons_drawn, unit_mode_go, action_stand, action_stand},
    };
    for (const fidget& c : cases) {
        SCOPED_TRACE(c.what);
        u->flags = c.flags;
        u->mode = c.mode;
        // A fixed seed makes the 200 rounds reproducible and the fidget count stable.
        random_seed = 5;
        i32 fidgets = 0;
        for (i32 n = 0; n < 200; ++n) {
            u->action = static_cast<i8>(c.stand);
            u->frame = 5;  // the last of six
            // The test predicts unit_stand's draw: it saves the seed, draws once itself, then
            // restores the seed so unit_stand consumes that same draw; with a mode other than idle
            // or pause the short-circuit skips the draw entirely.
            const u32 before = random_seed;
            const bool may = (c.mode & mode_low_nibble) == unit_mode_idle ||
                             (c.mode & mode_low_nibble) == unit_mode_pause;
            // A fidget needs the order nibble to be idle or pause and then a draw that is a
            // multiple of 10, about one round in ten.
            const bool expected = may && random_next() % 10 == 0;
            random_seed = before;
            unit_stand(u);
            EXPECT_EQ(u->action, expected ? c.fidget : c.stand);
            // Whether it fidgets or restarts the stand, the animation begins again at frame 0.
            EXPECT_EQ(u->frame, 0);
            fidgets += expected ? 1 : 0;
        }
        // At about one in ten over 200 rounds, more than 5 fidgets is expected; the never-fidget
        // case is skipped since both actions are the same.
        if (c.fidget != c.stand) {
            EXPECT_GT(fidgets, 5);
        }
    }
}

TEST_F(Starters, AStopKeepsTheLastingModeBits) {
    unit* u = standing_human(0);
    // With every mode bit set, the result shows exactly which bits survive a stop: the mode equals
    // mode_stop_keep and the target is cleared.
    u->mode = 0xFF;
    u->target = 12;
    unit_stop(u);
    EXPECT_EQ(u->mode, mode_stop_keep);
    EXPECT_EQ(u->target, 0);
}

TEST_F(Starters, DyingPlaysOutAndTheLastFrameStays) {
    std::set<i32> ways;
    // Seeds 1 to 39 are meant to draw each of the three dying actions at least once, which the
    // final set-size check requires.
    for (u32 seed = 1; seed < 40; ++seed) {
        SetUp();
        // Four frames per dying action, so a death plays frame 0 through 3.
        for (i32 dying : {action_dying, action_dying_second, action_dying_third}) test_support::set_human_frames(dying, 4);
        test_support::sound_recorder sounds(40, 60);
        unit* u = standing_human(0);
        u->body_type = 3;
        u->mode = 0x21;
        random_seed = seed;
        // The expected action is the seed's first draw modulo 3, indexing the three dying actions
        // in order; the seed is then restored for unit_die.
        const i32 expected = std::vector<i32>{action_dying, action_dying_second, action_dying_third}[random_next() % 3];
        random_seed = seed;
        unit_die(u);
        EXPECT_EQ(u->action, expected);
        ways.insert(u->action);
        EXPECT_EQ(u->health, 0);
        EXPECT_EQ(u->mode, 0);
        EXPECT_FALSE(unit_is_able(u));
        // The death sound follows the body type: with body_type 3 it is 42 + 6 * 3 = 60, and it is
        // the only sound played.
        EXPECT_EQ(sounds.played(), std::vector<i32>{42 + 6 * 3});
        // Unit index 0 holds id 1 in the cell map; a body with a body type keeps the cell.
        EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), 1) << "a body keeps its cell until it is gone";
        i32 steps = 0;
        while (unit_anim_step(u)) ++steps;
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(unit_anim_step(u), 0);
        EXPECT_EQ(u->frame, 3);
    }
    EXPECT_EQ(ways.size(), 3u);
}

TEST_F(Starters, ACreatureWithoutABodyIsGoneAtOnceAndLeavesOthersMarks) {
    unit* wisp = standing_creature(8, 'E');
    // With no body the unit is marked removed immediately, still gets action_dying, and its cell
    // is emptied.
    wisp->body_type = body_type_no_body;
    unit_die(wisp);
    EXPECT_TRUE(wisp->kind & kind_removed);
    EXPECT_EQ(wisp->action, action_dying);
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), 0);

    // One never marked where it stands (its cell has been taken since).
    SetUp();
    unit* other = standing_human(2, 40, 60);
    // Unit 8 is given a position but never placed after the reset, so cell (40, 60) holds the
    // other unit; its death must not clear a cell whose occupant is someone else.
    unit* stale = &units[8];
    stale->kind = 'E';
    stale->body_type = body_type_no_body;
    stale->row = 40;
    stale->col = 60;
    unit_die(stale);
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), unit_id_of(other));

    SetUp();
    unit* body = standing_creature(8, 'E');
    body->body_type = 4;
    unit_die(body);
    EXPECT_FALSE(body->kind & kind_removed);
    // Unit index 8 shows in the cell map as id 9.
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), 9) << "an ordinary body stays on its cell";
}

TEST_F(Starters, ShotsDrawTheRangedWeapon) {
    // Finds the first item type with the given form and creates a ranged item of it, or returns 0
    // if no type has that form.
    auto ranged_of_form = [](u8 form) {
        for (i32 type = 0; type < item_type_count; ++type)
            if (item_types[type].form == form) return test_support::new_item(category_ranged, type);
        return u16{0};
    };
    unit* u = standing_human(0);
    u->flags = 0;
    u->equipment[slot_ranged] = ranged_of_form(form_crossbow);
    unit_start_shot(u);
    EXPECT_EQ(u->action, action_shoot_crossbow);
    // A shot switches the weapon choice to ranged (1) and draws the weapons even when they were
    // put away.
    EXPECT_EQ(u->weapon_choice, 1);
    EXPECT_TRUE(u->flags & unit_flag_weapons_drawn);
    u->equipment[slot_ranged] = ranged_of_form(form_bow);
    unit_start_shot(u);
    EXPECT_EQ(u->action, action_shoot_bow);

    // A creature's shot sets no delay: one that walked faster than a step
    // keeps its walk's step time below 0, which the update takes as none.
    unit* shooter = standing_creature(5, 'S');
    // Walking with speed bonus 2 leaves a step time of -2, which the shot must not overwrite.
    shooter->speed_bonus = 2;
    unit_set_animation(shooter, action_walk);
    unit_start_shot(shooter);
    EXPECT_EQ(shooter->action, action_attack);
    EXPECT_EQ(shooter->step_time, -2);
}

TEST_F(Starters, TheBlowFollowsTheWeaponsInHand) {
    struct blow {
        const char* what;
        u8 main_form;
        i8 off_category;  // -1 nothing in the off hand
        u8 two_weapons;
        i32 action;
    } cases[] = {
        {"bare hands", form_none, -1, 0, action_blow},
        {"two-handed sword", form_two_handed_sword, -1, 50, action_two_handed_blow},
        {"sword, no two-weapon skill", form_sword, category_melee, 0, action_blow},
        {"sword and sword", form_sword, category_melee, 30, action_double_blow},
        {"sword, off hand empty", form_sword, -1, 30, action_double_blow},
        {"sword and shield", form_sword, category_shield, 30, action_blow},
    };
    for (const blow& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the world so equipment from the previous case does not carry over.
        SetUp();
        unit* u = standing_human(0);
        u->flags = 0;
        // Setting the ranged choice first shows that a blow switches weapon_choice back to 0.
        u->weapon_choice = 1;
        u->skills[skill_two_weapons] = c.two_weapons;
        // Bare hands skip the search; otherwise the first item type of the wanted form is put in
        // the main hand.
        for (i32 type = 0; c.main_form != form_none && type < item_type_count; ++type)
            if (item_types[type].form == c.main_form) {
                u->equipment[slot_main_hand] = test_support::new_item(category_melee, type);
                break;
            }
        // Off-hand items are created with item type 1 in the case's category.
        if (c.off_category >= 0) u->equipment[slot_off_hand] = test_support::new_item(c.off_category, 1);
        unit_start_blow(u);
        EXPECT_EQ(u->action, c.action);
        EXPECT_EQ(u->weapon_choice, 0);
        EXPECT_TRUE(u->flags & unit_flag_weapons_drawn);
    }

    unit* beast = standing_creature(6, 'A');
    // Unlike a creature's shot, a creature's blow replaces a negative step time with a delay of 1.
    beast->step_time = -3;
    unit_start_blow(beast);
    EXPECT_EQ(beast->action, action_attack);
    EXPECT_EQ(beast->step_time, 1);
}

TEST_F(Starters, AParryComesByBalanceWhenTheTwoFaceEachOther) {
    // The two stand on adjacent cells facing each other, which is what makes a parry possible.
    unit* u = standing_human(0, 40, 60, dir_east);
    unit* foe = standing_human(1, 40, 61, dir_west);
    u->target = static_cast<i16>(unit_id_of(foe));
    u->balance = 4;
    random_seed = 11;
    i32 parries = 0;
    for (i32 n = 0; n < 200; ++n) {
        // The seed is read fresh each round, so the prediction stays in step whatever else
        // unit_start_blow draws afterwards.
        const u32 before = random_seed;
        // A parry happens when the draw modulo 9 is at most the balance: with balance 4 that is 5
        // of 9 values, about 111 of 200 rounds, well inside the 60 to 160 bounds.
        const bool expected = 4 >= random_next() % 9;
        random_seed = before;
        unit_start_blow(u);
        EXPECT_EQ(u->action == action_parry, expected);
        parries += expected ? 1 : 0;
    }
    EXPECT_GT(parries, 60);
    EXPECT_LT(parries, 160);

    foe->facing = dir_east;  // its back turned
    // With the foe facing away, no round may parry, whatever the draws.
    for (i32 n = 0; n < 50; ++n) {
        unit_start_blow(u);
        EXPECT_NE(u->action, action_parry);
    }
}

TEST_F(Starters, BlowDelaysShrinkWithSpeedAndNeverGoNegative) {
    struct delay {
        i8 speed_bonus;
        i32 low, high;
    } cases[] = {{2, 1, 2}, {1, 1, 3}, {0, 1, 4}, {-2, 1, 6}, {3, 1, 1}, {-128, 1, 127}};
    for (const delay& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed bonus " << int(c.speed_bonus));
        unit* u = standing_human(0);
        u->speed_bonus = c.speed_bonus;
        std::set<i32> seen;
        random_seed = 3;
        for (i32 n = 0; n < 400; ++n) {
            unit_start_blow(u);
            seen.insert(u->step_time);
        }
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        // Narrow ranges must show every value within 400 draws; the 1 to 127 range of bonus -128
        // only has its ends checked.
        if (c.high - c.low < 8) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1));
        }
    }
}

}  // namespace

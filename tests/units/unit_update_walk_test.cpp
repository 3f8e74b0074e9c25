// The unit update's walks: a searched path walked cell by cell with the cell
// map following, two units meeting in a corridor, the order in which groups
// and members are visited, steps that cannot be taken, standing, and the
// creatures that walk in bursts.
#include "units/unit_update.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/random.h"
#include "script/interpreter.h"
#include "support/animation_fixture.h"
#include "support/unit_update_fixture.h"
#include "ui/panels.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::cells_holding;
using test_support::place_group;
using test_support::standing_creature;
using test_support::standing_human;

// Each test starts from the world that reset_update_world builds, so a case that calls SetUp again
// inside its loop starts from that same world.
class UnitUpdateWalk : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_update_world(); }

    // Tries every direction from (row, col) and reports whether one of them lands on the other
    // cell. A direction for which step_dir returns false counts as no neighbour, so a move off the
    // map or across a gap is never taken for a single step.
    static bool adjacent(i32 row, i32 col, i32 other_row, i32 other_col) {
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0;
            if (step_dir(&r, &c, row, col, dir) && r == other_row && c == other_col) return true;
        }
        return false;
    }

    // The unit's id stands in its own cell and in no other.
    static void expect_marked_once(const unit* u, i32 tick) {
        ASSERT_EQ(cell_occupant_id(cell_at(u->row, u->col)), unit_id_of(u)) << "tick " << tick;
        ASSERT_EQ(cells_holding(u), 1) << "tick " << tick;
    }
};

// The order to go from column 60 to column 80 is 20 cells long. The first step is taken inside
// unit_move_to, so column 61 is entered at tick 0. Each later cell is expected 11 ticks after the
// one before: column 62 at tick 11, and column 80 at tick 209.
TEST_F(UnitUpdateWalk, AUnitWalksItsSearchedPathCellByCellWithTheCellMapFollowing) {
    unit* u = standing_human(0, 40, 60, dir_east);
    place_group(0, 0, 1);
    // Longer than one searched path: the walk is planned again on the way.
    ASSERT_EQ(unit_move_to(u, 40, 80, unit_mode_move), 1);
    ASSERT_EQ(u->col, 61) << "the first step is taken with the order";
    std::vector<i32> entered_at = {0};
    i32 row = u->row, col = u->col;
    // The 400-tick cap ends the loop if the walk never stops; the expected walk stops after 209
    // ticks. The loop also ends as soon as the action is no longer a movement.
    for (i32 tick = 1; tick <= 400 && is_movement_action(u->action); ++tick) {
        units_update();
        expect_marked_once(u, tick);
        // Ticks spent inside a cell only check the cell marks. The adjacency and freed-cell checks
        // run only on the tick a new cell is entered.
        if (u->row == row && u->col == col) continue;
        EXPECT_TRUE(adjacent(row, col, u->row, u->col)) << "tick " << tick;
        EXPECT_EQ(cell_occupant_id(cell_at(row, col)), 0) << "the cell left is free, tick " << tick;
        row = u->row;
        col = u->col;
        entered_at.push_back(tick);
    }
    EXPECT_EQ(u->row, 40);
    EXPECT_EQ(u->col, 80);
    EXPECT_TRUE(is_standing_action(u->action));
    // Twenty entries: the cell entered with the order (recorded as tick 0) and the 19 cells
    // entered by updates.
    ASSERT_EQ(entered_at.size(), 20u);
    for (std::size_t k = 1; k < entered_at.size(); ++k)
        EXPECT_EQ(entered_at[k] - entered_at[k - 1], 11) << "a walking step takes 11 ticks, step " << k;
    // At rest the sprite sits exactly on the destination cell's pixel, less the human origin
    // offsets, so no part of a step is left over.
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, 40, 80);
    EXPECT_EQ(i32{u->sprite_x}, x - human_origin_dx);
    EXPECT_EQ(i32{u->sprite_y}, y - human_origin_dy);
}

// Two walkers on row 40 head toward each other through a corridor two cells wide. The shortest way
// for both is straight along row 40, so one of them has to leave it to pass.
TEST_F(UnitUpdateWalk, TwoUnitsMeetingInACorridorPlanAroundEachOther) {
    // A corridor two cells wide: rows 40 and 41 open from column 50 to 70.
    for (i32 r = 36; r <= 45; ++r)
        for (i32 c = 46; c <= 74; ++c)
            if (!(r == 40 || r == 41) || c < 50 || c > 70) cell_at(r, c) |= cell_blocked;
    // The two are 20 columns apart, and each must end where the other nearly started: columns 68
    // and 52.
    unit* east = standing_human(0, 40, 50, dir_east);
    unit* west = standing_human(1, 40, 70, dir_west);
    place_group(0, 0, 2);
    ASSERT_EQ(unit_move_to(east, 40, 68, unit_mode_move), 1);
    ASSERT_EQ(unit_move_to(west, 40, 52, unit_mode_move), 1);
    ASSERT_EQ(east->row, 40) << "the straight way is the shortest";
    ASSERT_EQ(west->row, 40);
    bool left_the_row = false;
    // The walk is capped at 600 ticks and stops early once neither unit is moving. Every tick
    // checks that each unit is marked in one open cell and that the two never share a cell.
    for (i32 tick = 1; tick <= 600; ++tick) {
        units_update();
        for (const unit* u : {east, west}) {
            expect_marked_once(u, tick);
            ASSERT_EQ(cell_at(u->row, u->col) & cell_blocked, 0u) << "tick " << tick;
        }
        ASSERT_FALSE(east->row == west->row && east->col == west->col) << "tick " << tick;
        // Set once either unit has been seen off row 40 on any tick. Both units must still be back
        // on row 40 at the end.
        left_the_row = left_the_row || east->row != 40 || west->row != 40;
        if (!is_movement_action(east->action) && !is_movement_action(west->action)) break;
    }
    EXPECT_TRUE(left_the_row) << "one of them stepped aside";
    EXPECT_EQ(east->row, 40);
    EXPECT_EQ(east->col, 68);
    EXPECT_EQ(west->row, 40);
    EXPECT_EQ(west->col, 52);
    EXPECT_TRUE(is_standing_action(east->action));
    EXPECT_TRUE(is_standing_action(west->action));
}

TEST_F(UnitUpdateWalk, GroupsAreVisitedInOrderAndOnlyOnTheCurrentLocation) {
    // Two walkers reach the same cell in the same tick: the member of the
    // group visited first takes it, whatever the members' places in the array.
    struct race {
        const char* what;
        i32 left_group, right_group;
        bool left_wins;
    } cases[] = {
        {"the left walker's group comes first", 1, 2, true},
        {"the right walker's group comes first", 2, 1, false},
    };
    for (const race& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The array order is the reverse of the group order. The left walker has index 20 and the
        // right walker index 10, so whoever wins shows the group order, not the array order.
        unit* left = standing_human(20, 40, 58, dir_east);
        unit* right = standing_human(10, 40, 62, dir_west);
        place_group(c.left_group, 20, 1);
        place_group(c.right_group, 10, 1);
        // Each order's first step puts the walkers in columns 59 and 61. Their next steps, both
        // into column 60, then fall in the same 11-tick window.
        ASSERT_EQ(unit_move_to(left, 40, 60, unit_mode_move), 1);
        ASSERT_EQ(unit_move_to(right, 40, 60, unit_mode_move), 1);
        test_support::run_update_ticks(11);
        const unit* winner = c.left_wins ? left : right;
        EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), unit_id_of(winner));
        EXPECT_EQ(winner->col, 60);
    }

    SetUp();
    unit* here = standing_human(0, 40, 60, dir_east);
    unit* elsewhere = standing_human(1, 50, 60, dir_east);
    place_group(0, 0, 1);
    // Group 1 is placed on a location other than the current one. Its member keeps column 61 from
    // the step taken with the order and is never updated after that.
    place_group(1, 1, 1, test_support::update_location + 1);
    // A group whose members would run past the array is visited up to its end.
    unit* last = standing_human(unit_count - 1, 60, 60, dir_east);
    // Group 2 claims five members starting at the last slot of the array, though only that one
    // slot exists. Its member must still walk.
    place_group(2, unit_count - 1, 5);
    for (unit* u : {here, elsewhere, last}) ASSERT_EQ(unit_move_to(u, u->row, 70, unit_mode_move), 1);
    // Forty ticks cover at least three 11-tick steps after the first, so a visited walker passes
    // column 62.
    test_support::run_update_ticks(40);
    EXPECT_GT(here->col, 62);
    EXPECT_EQ(elsewhere->col, 61) << "off the current location nothing moves";
    EXPECT_GT(last->col, 62);
}

TEST_F(UnitUpdateWalk, AStepThatCannotBeTakenIsPlannedAgain) {
    struct bad_step {
        const char* what;
        i32 row;
        u8 step;
    } cases[] = {
        {"a step off the map", 0, dir_north},
        {"a code that is no direction", 40, 9},
    };
    for (const bad_step& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = standing_human(0, c.row, 60, dir_north);
        place_group(0, 0, 1);
        // The destination is four rows south. The path's first step is then overwritten with one
        // that cannot be taken. In the first case it goes north from row 0; in the second, code 9
        // is not a direction. The walker must still arrive with a single cell marked.
        u->dest_row = static_cast<u8>(c.row + 4);
        u->dest_col = 60;
        u->mode = unit_mode_move;
        unit_set_action(u, action_walk);
        u->path[0] = c.step;
        // Eighty ticks leave room for planning the walk again and taking the four 11-tick steps.
        test_support::run_update_ticks(80);
        EXPECT_EQ(u->row, c.row + 4);
        EXPECT_EQ(u->col, 60);
        EXPECT_EQ(cells_holding(u), 1);
        EXPECT_TRUE(is_standing_action(u->action));
    }
}

TEST_F(UnitUpdateWalk, AStepIntoTheTargetsCellBecomesABlow) {
    unit* u = standing_human(0, 40, 60, dir_east);
    unit* enemy = standing_human(1, 40, 62, dir_west);
    place_group(0, 0, 1);
    place_group(3, 1, 1);
    u->target = static_cast<i16>(unit_id_of(enemy));
    // The destination is the enemy's own cell. The first step, taken with the order, reaches
    // column 61, beside the enemy.
    ASSERT_EQ(unit_move_to(u, 40, 62, unit_mode_attack), 1);
    ASSERT_EQ(u->col, 61);
    enemy->mode = unit_mode_pause;  // stays where it is
    i32 tick = 0;
    // Ticks are run until the movement ends, capped at 30.
    while (is_movement_action(u->action) && tick < 30) {
        test_support::run_update_ticks(1);
        ++tick;
    }
    // Either a blow or a parry is accepted as the fighting action that replaces the step.
    EXPECT_TRUE(u->action == action_blow || u->action == action_parry) << int(u->action);
    EXPECT_EQ(u->target, unit_id_of(enemy));
    // The target and destination are kept, the attacker stays in column 61, and the enemy still
    // holds column 62.
    EXPECT_EQ(u->dest_col, 62);
    EXPECT_EQ(u->col, 61);
    EXPECT_EQ(cell_occupant_id(cell_at(40, 62)), unit_id_of(enemy));
}

TEST_F(UnitUpdateWalk, TheHeroFacesTheOneItTalksTo) {
    unit* h = standing_human(0, 40, 60, dir_east);
    // The partner stands four columns west of the hero, so facing it means turning from east to
    // west.
    unit* partner = standing_human(1, 40, 56, dir_east);
    place_group(0, 0, 1);
    place_group(4, 1, 1);
    partner->mode = unit_mode_pause;
    panel_mode = panel_dialogue;
    speaker = partner;
    test_support::run_update_ticks(4);
    EXPECT_EQ(h->facing, dir_west);
    EXPECT_EQ(partner->facing, dir_east) << "a pausing unit keeps its facing";

    // Once the dialogue panel closes, a hero turned back east stays east.
    panel_mode = panel_map;
    h->facing = dir_east;
    test_support::run_update_ticks(4);
    EXPECT_EQ(h->facing, dir_east) << "no conversation, no turn";
}

TEST_F(UnitUpdateWalk, CreaturesMAndOWalkInBurstsByTheirDraws) {
    // At the end of a walk cycle the creature draws n below its frame count,
    // then whether to pause: a pause holds the last frame of the next cycle
    // for n ticks, which do not count toward the step.
    i32 pauses_seen = 0;
    for (const u8 letter : {u8{'M'}, u8{'O'}}) {
        for (u32 seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << letter << ", seed " << seed);
            SetUp();
            // The draws below are taken modulo 6, and frame 5 is treated as the last frame of a
            // walk cycle. Both match the creature set the fixture builds here.
            test_support::creature_set_fixture set(2, 6);
            unit* u = standing_creature(0, letter, 2);
            place_group(3, 0, 1);
            ASSERT_EQ(unit_move_to(u, 40, 80, unit_mode_move), 1);
            random_seed = seed;
            // Five single ticks bring the walk to frame 5 with weapon_choice still 0. In these
            // creatures, weapon_choice holds the burst count.
            for (i32 k = 0; k < 5; ++k) test_support::run_update_ticks(1);
            ASSERT_EQ(u->frame, 5);
            ASSERT_EQ(u->weapon_choice, 0);
            // The seed is copied just before the tick that ends the cycle, so replaying two draws
            // from it gives the same values the update drew.
            u32 replay = random_seed;
            test_support::run_update_ticks(1);  // the cycle ends
            const i32 burst = test_support::replay_draw(&replay) % 6;
            // The pause equals the burst when the second draw is odd, and 0 otherwise. For
            // example, draws of 11 and 3 give a burst of 5 and a pause of 5, so weapon_choice
            // becomes 6.
            const i32 pause = (test_support::replay_draw(&replay) % 2) * burst;
            ASSERT_EQ(u->weapon_choice, 1 + pause);
            // Five more ticks reach frame 5 of the next cycle. That last frame should then be held
            // for exactly `pause` ticks, with step_ticks unchanged while it is held.
            test_support::run_update_ticks(5);
            ASSERT_EQ(u->frame, 5);
            const i32 step_ticks = u->step_ticks;
            i32 held = 0;
            for (i32 k = 0; k < 10; ++k) {
                test_support::run_update_ticks(1);
                if (u->frame != 5) break;
                ++held;
                EXPECT_EQ(u->step_ticks, step_ticks);
            }
            EXPECT_EQ(held, pause);
            EXPECT_EQ(u->weapon_choice, 0);
            if (pause > 0) ++pauses_seen;
        }
    }
    // Twelve runs over two letters and six seeds must include at least one real pause, so the
    // holding path is exercised and not only the zero case.
    EXPECT_GT(pauses_seen, 0);
}

}  // namespace

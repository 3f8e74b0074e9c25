// Walks, orders and the small starters: standing, stopping, dying, shots
// and blows.
#include "units/movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/settings.h"
#include "items/item_types.h"
#include "shell/game_modes.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/animation.h"
#include "units/thinking.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::standing_creature;
using test_support::standing_human;
using test_support::walk_until_standing;

constexpr i32 heavy_type = 6;  // 8 kg

// Each test starts from a world reset by SetUp; the table-driven tests call SetUp again for every
// case, because TEST_F runs it only once before the body.
class Movement : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_movement_world(); }

    // Cells holding this unit's id.
    static std::vector<std::pair<i32, i32>> cells_of(const unit* u) {
        // Scans every cell of the map rather than trusting the unit's own row and col, so a stale
        // occupant mark left behind by a step shows up as a second entry.
        std::vector<std::pair<i32, i32>> found;
        for (i32 r = 0; r < cell_rows; ++r)
            for (i32 c = 0; c < cell_cols; ++c)
                if (cell_occupant_id(cell_at(r, c)) == unit_id_of(u)) found.emplace_back(r, c);
        return found;
    }
    // Fills the first six bag slots with heavy_type items; in WhoRunsWhenOrdered this load is
    // enough to turn an attacker's run into a walk.
    static void overload(unit* u) {
        for (i32 k = 0; k < 6; ++k) u->bag[k] = test_support::new_item(category_special, heavy_type);
    }
    static bool adjacent(i32 row, i32 col, i32 other_row, i32 other_col) {
        // A direction whose step leaves the map makes step_dir return false, so it can never
        // match; the result is true only for a cell one step away.
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0;
            if (step_dir(&r, &c, row, col, dir) && r == other_row && c == other_col) return true;
        }
        return false;
    }
};

// The wall fills column 62 from row 36 to row 44, between the start at 40,60 and the goal at
// 40,64, so the straight line is closed and the walk must follow a path that goes round it.
TEST_F(Movement, AWalkFollowsTheSearchedPathAroundAWallToItsDestination) {
    for (i32 row = 36; row <= 44; ++row) cell_at(row, 62) |= cell_blocked;
    unit* u = standing_human(0);
    ASSERT_EQ(unit_move_to(u, 40, 64, unit_mode_move), 1);
    EXPECT_EQ(u->action, action_walk);
    EXPECT_EQ(u->dest_row, 40);
    EXPECT_EQ(u->dest_col, 64);
    i32 ticks = 0;
    // The 1000-tick cap makes a walk that never reaches its goal fail the test instead of hanging
    // it.
    while (is_movement_action(u->action) && ticks < 1000) {
        test_support::walk_tick(u);
        ++ticks;
        // Every tick checks that the unit never stands on a blocked cell and is marked in exactly
        // one cell, including the ticks halfway through a step.
        ASSERT_EQ(cell_at(u->row, u->col) & cell_blocked, 0u) << "tick " << ticks;
        ASSERT_EQ(cells_of(u).size(), 1u) << "tick " << ticks;
    }
    EXPECT_EQ(u->row, 40);
    EXPECT_EQ(u->col, 64);
    EXPECT_EQ(cells_of(u), (std::vector<std::pair<i32, i32>>{{40, 64}}));
    EXPECT_EQ(u->action, action_stand);
}

// The walk from column 60 to column 64 is four cells, so the total is four times the pace. A fast
// run at 3 ticks a cell takes 12 ticks. A speed bonus of 2 turns a walk of 11 into 9 and a run of
// 5 into 3. A sheathed run of 4 also drops to 3 with the bonus, which is the floor.
TEST_F(Movement, RunsAreFasterThanWalksButNeverBelowThreeTicksACell) {
    struct pace {
        const char* what;
        u8 flags;
        i8 speed_bonus;
        i32 action, ticks_per_cell;
    } cases[] = {
        {"walk", unit_flag_weapons_drawn, 0, action_walk, 11},
        {"walk, fast", unit_flag_weapons_drawn, 2, action_walk, 9},
        {"sheathed walk", 0, 0, action_walk_sheathed, 10},
        {"run", unit_flag_weapons_drawn | unit_flag_running, 0, action_run, 5},
        {"run, fast", unit_flag_weapons_drawn | unit_flag_running, 2, action_run, 3},
        {"sheathed run, fast", unit_flag_running, 2, action_run_sheathed, 3},
        {"sheathed run", unit_flag_running, 0, action_run_sheathed, 4},
    };
    for (const pace& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = standing_human(0);
        u->flags = c.flags;
        u->speed_bonus = c.speed_bonus;
        ASSERT_EQ(unit_move_to(u, 40, 64, unit_mode_move), 1);
        EXPECT_EQ(u->action, c.action);
        EXPECT_EQ(walk_until_standing(u), 4 * c.ticks_per_cell);
        EXPECT_EQ(u->col, 64);
        EXPECT_EQ(u->flags & unit_flag_running, 0) << "standing ends the run";
    }
}

// With the attack mode a human runs unless overloaded, slowed by a negative speed bonus, or a
// creature. A plain move runs only when auto_run is on, the unit is in group 0 and it is not
// overloaded.
TEST_F(Movement, WhoRunsWhenOrdered) {
    struct runner {
        const char* what;
        bool creature, auto_run_on, heavy;
        i32 group_index, mode;
        i8 speed_bonus;
        i32 action;
    } cases[] = {
        {"an attack runs", false, false, false, 3, unit_mode_attack, 0, action_run},
        {"an overloaded attacker walks", false, false, true, 3, unit_mode_attack, 0, action_walk},
        {"a slowed attacker walks", false, false, false, 3, unit_mode_attack, -1, action_walk},
        {"a creature only walks", true, false, false, 3, unit_mode_attack, 0, action_walk},
        {"a move walks", false, false, false, 0, unit_mode_move, 0, action_walk},
        {"auto-run: the hero's group runs", false, true, false, 0, unit_mode_move, 0, action_run},
        {"auto-run: not when overloaded", false, true, true, 0, unit_mode_move, 0, action_walk},
        {"auto-run: other groups walk", false, true, false, 3, unit_mode_move, 0, action_walk},
    };
    for (const runner& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto_run = c.auto_run_on ? 1 : 0;
        unit* u = c.creature ? standing_creature(1, 'A') : standing_human(1);
        u->group_index = static_cast<u8>(c.group_index);
        u->speed_bonus = c.speed_bonus;
        if (c.heavy) overload(u);
        ASSERT_EQ(unit_move_to(u, 40, 64, c.mode), 1);
        EXPECT_EQ(u->action, c.action);
        // The running flag must agree with the action chosen: it is set exactly when the action is
        // action_run.
        EXPECT_EQ((u->flags & unit_flag_running) != 0, c.action == action_run);
    }
    // auto_run is a global, so it is cleared here to keep later tests walking by default.
    auto_run = 0;
}

// The flags above the low nibble, such as mode_follow_leader, survive the new order, and
// unit_mode_pause is replaced. While the game is paused, a move only records its order and
// mode_replan: there is no search (ai_work_count stays 0), the path is empty and the unit keeps
// standing.
TEST_F(Movement, TheOrderModeKeepsTheHighBitsAndAPausedMoveIsOnlyMarked) {
    unit* u = standing_human(0);
    u->mode = mode_follow_leader | unit_mode_pause;
    game_paused = 1;
    ai_work_count = 0;
    EXPECT_EQ(unit_move_to(u, 40, 64, unit_mode_move), 1);
    EXPECT_EQ(u->mode, mode_follow_leader | mode_replan | unit_mode_move);
    EXPECT_EQ(ai_work_count, 0) << "no search";
    EXPECT_EQ(u->path[0], path_end);
    EXPECT_EQ(u->action, action_stand);

    // An attack while paused plans its path but starts nothing.
    EXPECT_EQ(unit_move_to(u, 40, 64, unit_mode_attack), 0);
    // Unlike a move, an attack while paused runs one path search and keeps the path, yet returns 0
    // and starts no action.
    EXPECT_EQ(ai_work_count, 1);
    EXPECT_NE(u->path[0], path_end);
    EXPECT_EQ(u->action, action_stand);
    EXPECT_EQ(u->mode & mode_low_nibble, unit_mode_attack);

    // No path while paused: the order stays.
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        step_dir(&r, &c, 20, 20, dir);
        cell_at(r, c) |= cell_blocked;
    }
    // Even with the search failing, the order is kept while paused: order_go shows in the low
    // nibble as unit_mode_go.
    EXPECT_EQ(unit_move_to(u, 20, 20, order_go), 0);
    EXPECT_EQ(u->mode & mode_low_nibble, unit_mode_go);
    game_paused = 0;
}

// When unpaused with no path, the order is dropped. The 0x80 bit and mode_follow_leader stay,
// mode_replan is added, the target goes to 0, and the unit stays standing in its one cell at
// 40,60.
TEST_F(Movement, WithoutAPathTheUnitStops) {
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        step_dir(&r, &c, 20, 20, dir);
        cell_at(r, c) |= cell_blocked;
    }
    unit* u = standing_human(0);
    u->mode = 0x80 | mode_follow_leader;
    u->target = 9;
    EXPECT_EQ(unit_move_to(u, 20, 20, order_attack), 0);
    EXPECT_EQ(u->mode, 0x80 | mode_replan | mode_follow_leader);
    EXPECT_EQ(u->target, 0);
    EXPECT_EQ(u->action, action_stand);
    EXPECT_EQ(cells_of(u), (std::vector<std::pair<i32, i32>>{{40, 60}}));
}

// A talk aims at the partner's own cell. The walk ends on a neighbouring cell, and the partner's
// occupancy is left untouched.
TEST_F(Movement, ATalkEndsNextToThePartner) {
    unit* partner = standing_human(4, 40, 66);
    unit* u = standing_human(0);
    u->target = static_cast<i16>(unit_id_of(partner));
    ASSERT_EQ(unit_move_to(u, 40, 66, unit_mode_talk), 1);
    ASSERT_GT(walk_until_standing(u), 0);
    EXPECT_TRUE(adjacent(u->row, u->col, 40, 66)) << int(u->row) << "," << int(u->col);
    EXPECT_EQ(cell_occupant_id(cell_at(40, 66)), unit_id_of(partner));
}

TEST_F(Movement, ANewOrderMidStepFinishesTheStepFirst) {
    struct walker {
        const char* what;
        bool creature;
        i32 ticks_into_step;
    } cases[] = {{"a human mid-step", false, 4}, {"a human between steps", false, 0},
                 {"a creature mid-step", true, 4}, {"a creature between steps", true, 0}};
    // At both zero and four ticks, the unit already counts as being in column 61. The second order
    // returns 0 and leaves path[0], frame and step_ticks as they were, so the current step is
    // completed before the new path is taken up.
    for (const walker& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = c.creature ? standing_creature(0, 'A') : standing_human(0);
        ASSERT_EQ(unit_move_to(u, 40, 70, unit_mode_move), 1);
        for (i32 k = 0; k < c.ticks_into_step; ++k) test_support::walk_tick(u);
        ASSERT_EQ(u->col, 61);
        const u8 frame = u->frame;
        const u8 step = u->path[0];
        EXPECT_EQ(unit_move_to(u, 44, 61, unit_mode_move), 0);
        EXPECT_EQ(u->path[0], step);
        EXPECT_EQ(u->frame, frame);
        EXPECT_EQ(u->step_ticks, c.ticks_into_step);
        i32 last_row = u->row, last_col = u->col, moves = 0;
        while (is_movement_action(u->action) && moves < 100) {
            test_support::walk_tick(u);
            if (u->row != last_row || u->col != last_col) {
                // Each change of cell after the new order must be to a neighbour, so switching
                // paths never makes the unit jump.
                ASSERT_TRUE(adjacent(last_row, last_col, u->row, u->col)) << "one cell a step";
            }
            last_row = u->row;
            last_col = u->col;
            ++moves;
        }
        EXPECT_EQ(u->row, 44);
        EXPECT_EQ(u->col, 61);
        EXPECT_EQ(cells_of(u).size(), 1u);
    }
}

// The walk starts with path[0] pointing into the faced cell. If that cell holds the unit's own
// target, the walk becomes a blow and the attack mode stays. If it holds anyone else, is blocked
// or lies off the map (row 0 facing north), the action stays a walk but the low nibble of the mode
// is cleared to leave 0x40. In every case the path is emptied and the unit does not move.
TEST_F(Movement, AFirstStepIntoATakenCell) {
    struct blocker {
        const char* what;
        i32 row, col, facing;
        bool occupant_is_target, blocked;
        i32 action, mode;
    } cases[] = {
        {"own target: a blow at it", 40, 60, dir_east, true, false, action_blow, 0x40 | unit_mode_attack},
        {"someone else: the order ends", 40, 60, dir_east, false, false, action_walk, 0x40},
        {"a blocked cell", 40, 60, dir_east, false, true, action_walk, 0x40},
        {"off the map", 0, 60, dir_north, false, false, action_walk, 0x40},
    };
    for (const blocker& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = standing_human(0, c.row, c.col, c.facing);
        u->group_index = 2;
        i32 next_row = -1, next_col = -1;
        const bool on_map = step_dir(&next_row, &next_col, c.row, c.col, c.facing);
        unit* other = nullptr;
        if (on_map && c.blocked) cell_at(next_row, next_col) |= cell_blocked;
        if (on_map && !c.blocked) {
            other = standing_human(7, next_row, next_col);
            other->group_index = 5;
        }
        // When the occupant is not meant to be the target, the target is set to 9, an id that is
        // not the neighbour's.
        u->target = static_cast<i16>(c.occupant_is_target && other ? unit_id_of(other) : 9);
        u->mode = 0x40 | unit_mode_attack;
        u->path[0] = static_cast<u8>(c.facing);
        u->path[1] = static_cast<u8>(c.facing);
        unit_set_action(u, action_walk);
        EXPECT_EQ(u->action, c.action);
        EXPECT_EQ(u->mode, c.mode);
        EXPECT_EQ(u->path[0], path_end);
        EXPECT_EQ(u->row, c.row);
        EXPECT_EQ(u->col, c.col);
        EXPECT_EQ(cells_of(u), (std::vector<std::pair<i32, i32>>{{c.row, c.col}}));
        if (other) {
            EXPECT_EQ(cell_occupant_id(cell_at(next_row, next_col)), unit_id_of(other));
        }
        // A blow aims at the neighbouring cell and gets a step_time from 1 to 4.
        if (c.action == action_blow) {
            EXPECT_EQ(u->dest_row, next_row);
            EXPECT_EQ(u->dest_col, next_col);
            EXPECT_GE(u->step_time, 1);
            EXPECT_LE(u->step_time, 4);
        }
    }
}

}  // namespace

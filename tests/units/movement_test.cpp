// Walks, orders and the small starters: standing, stopping, dying, shots
// and blows.
#include "units/movement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "data/random.h"
#include "data/settings.h"
#include "items/item_types.h"
#include "shell/game_modes.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/animation.h"
#include "units/unbuilt_world.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::put_on;
using test_support::walk_until_standing;

constexpr i32 heavy_type = 6;  // 8 kg

class Movement : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_movement_world(); }

    unit* human(i32 index, i32 row = 40, i32 col = 60, i32 facing = dir_east) {
        unit* u = test_support::make_human(index);
        u->flags = unit_flag_weapons_drawn;
        u->action = action_stand;
        put_on(u, row, col, facing);
        return u;
    }
    unit* creature(i32 index, u8 letter, i32 row = 40, i32 col = 60) {
        unit* u = &units[index];
        u->kind = letter;
        u->group_index = 3;
        u->health = health_full;
        u->action = action_stand;
        put_on(u, row, col, dir_east);
        return u;
    }
    // Cells holding this unit's id.
    static std::vector<std::pair<i32, i32>> cells_of(const unit* u) {
        std::vector<std::pair<i32, i32>> found;
        for (i32 r = 0; r < cell_rows; ++r)
            for (i32 c = 0; c < cell_cols; ++c)
                if (cell_occupant_id(cell_at(r, c)) == unit_id_of(u)) found.emplace_back(r, c);
        return found;
    }
    static void overload(unit* u) {
        for (i32 k = 0; k < 6; ++k) u->bag[k] = test_support::new_item(category_special, heavy_type);
    }
    static bool adjacent(i32 row, i32 col, i32 other_row, i32 other_col) {
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0;
            if (step_dir(&r, &c, row, col, dir) && r == other_row && c == other_col) return true;
        }
        return false;
    }
};

TEST_F(Movement, AWalkFollowsTheSearchedPathAroundAWallToItsDestination) {
    for (i32 row = 36; row <= 44; ++row) cell_at(row, 62) |= cell_blocked;
    unit* u = human(0);
    ASSERT_EQ(unit_move_to(u, 40, 64, unit_mode_move), 1);
    EXPECT_EQ(u->action, action_walk);
    EXPECT_EQ(u->dest_row, 40);
    EXPECT_EQ(u->dest_col, 64);
    i32 ticks = 0;
    while (is_movement_action(u->action) && ticks < 1000) {
        test_support::walk_tick(u);
        ++ticks;
        ASSERT_EQ(cell_at(u->row, u->col) & cell_blocked, 0u) << "tick " << ticks;
        ASSERT_EQ(cells_of(u).size(), 1u) << "tick " << ticks;
    }
    EXPECT_EQ(u->row, 40);
    EXPECT_EQ(u->col, 64);
    EXPECT_EQ(cells_of(u), (std::vector<std::pair<i32, i32>>{{40, 64}}));
    EXPECT_EQ(u->action, action_stand);
}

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
        unit* u = human(0);
        u->flags = c.flags;
        u->speed_bonus = c.speed_bonus;
        ASSERT_EQ(unit_move_to(u, 40, 64, unit_mode_move), 1);
        EXPECT_EQ(u->action, c.action);
        EXPECT_EQ(walk_until_standing(u), 4 * c.ticks_per_cell);
        EXPECT_EQ(u->col, 64);
        EXPECT_EQ(u->flags & unit_flag_running, 0) << "standing ends the run";
    }
}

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
        unit* u = c.creature ? creature(1, 'A') : human(1);
        u->group_index = static_cast<u8>(c.group_index);
        u->speed_bonus = c.speed_bonus;
        if (c.heavy) overload(u);
        ASSERT_EQ(unit_move_to(u, 40, 64, c.mode), 1);
        EXPECT_EQ(u->action, c.action);
        EXPECT_EQ((u->flags & unit_flag_running) != 0, c.action == action_run);
    }
    auto_run = 0;
}

TEST_F(Movement, TheOrderModeKeepsTheHighBitsAndAPausedMoveIsOnlyMarked) {
    unit* u = human(0);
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
    EXPECT_EQ(unit_move_to(u, 20, 20, order_go), 0);
    EXPECT_EQ(u->mode & mode_low_nibble, unit_mode_go);
    game_paused = 0;
}

TEST_F(Movement, WithoutAPathTheUnitStops) {
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        step_dir(&r, &c, 20, 20, dir);
        cell_at(r, c) |= cell_blocked;
    }
    unit* u = human(0);
    u->mode = 0x80 | mode_follow_leader;
    u->target = 9;
    EXPECT_EQ(unit_move_to(u, 20, 20, order_attack), 0);
    EXPECT_EQ(u->mode, 0x80 | mode_replan | mode_follow_leader);
    EXPECT_EQ(u->target, 0);
    EXPECT_EQ(u->action, action_stand);
    EXPECT_EQ(cells_of(u), (std::vector<std::pair<i32, i32>>{{40, 60}}));
}

TEST_F(Movement, ATalkEndsNextToThePartner) {
    unit* partner = human(4, 40, 66);
    unit* u = human(0);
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
    for (const walker& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = c.creature ? creature(0, 'A') : human(0);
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
        unit* u = human(0, c.row, c.col, c.facing);
        u->group_index = 2;
        i32 next_row = -1, next_col = -1;
        const bool on_map = step_dir(&next_row, &next_col, c.row, c.col, c.facing);
        unit* other = nullptr;
        if (on_map && c.blocked) cell_at(next_row, next_col) |= cell_blocked;
        if (on_map && !c.blocked) {
            other = human(7, next_row, next_col);
            other->group_index = 5;
        }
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
        if (c.action == action_blow) {
            EXPECT_EQ(u->dest_row, next_row);
            EXPECT_EQ(u->dest_col, next_col);
            EXPECT_GE(u->step_time, 1);
            EXPECT_LE(u->step_time, 4);
        }
    }
}

TEST_F(Movement, StandingPlaysOutAndNowAndThenFidgets) {
    unit* dormant = creature(3, 'L');
    dormant->action = action_rise;
    dormant->frame = 0;
    unit_stand(dormant);
    EXPECT_EQ(dormant->action, action_rise) << "a dormant creature stays down";

    unit* u = human(0);
    unit_set_animation(u, action_stand);
    u->frame = 3;
    unit_stand(u);
    EXPECT_EQ(u->frame, 3) << "a standing animation plays to its end";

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
        random_seed = 5;
        i32 fidgets = 0;
        for (i32 n = 0; n < 200; ++n) {
            u->action = static_cast<i8>(c.stand);
            u->frame = 5;  // the last of six
            const u32 before = random_seed;
            const bool may = (c.mode & mode_low_nibble) == unit_mode_idle ||
                             (c.mode & mode_low_nibble) == unit_mode_pause;
            const bool expected = may && random_next() % 10 == 0;
            random_seed = before;
            unit_stand(u);
            EXPECT_EQ(u->action, expected ? c.fidget : c.stand);
            EXPECT_EQ(u->frame, 0);
            fidgets += expected ? 1 : 0;
        }
        if (c.fidget != c.stand) {
            EXPECT_GT(fidgets, 5);
        }
    }
}

TEST_F(Movement, AStopKeepsTheLastingModeBits) {
    unit* u = human(0);
    u->mode = 0xFF;
    u->target = 12;
    unit_stop(u);
    EXPECT_EQ(u->mode, mode_stop_keep);
    EXPECT_EQ(u->target, 0);
}

TEST_F(Movement, DyingPlaysOutAndTheLastFrameStays) {
    std::set<i32> ways;
    for (u32 seed = 1; seed < 40; ++seed) {
        SetUp();
        for (i32 dying : {action_dying, action_dying_second, action_dying_third}) test_support::set_human_frames(dying, 4);
        test_support::sound_recorder sounds(40, 60);
        unit* u = human(0);
        u->body_type = 3;
        u->mode = 0x21;
        random_seed = seed;
        const i32 expected = std::vector<i32>{action_dying, action_dying_second, action_dying_third}[random_next() % 3];
        random_seed = seed;
        unit_die(u);
        EXPECT_EQ(u->action, expected);
        ways.insert(u->action);
        EXPECT_EQ(u->health, 0);
        EXPECT_EQ(u->mode, 0);
        EXPECT_FALSE(unit_is_able(u));
        EXPECT_EQ(sounds.played(), std::vector<i32>{42 + 6 * 3});
        EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), 1) << "a body keeps its cell until it is gone";
        i32 steps = 0;
        while (unit_anim_step(u)) ++steps;
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(unit_anim_step(u), 0);
        EXPECT_EQ(u->frame, 3);
    }
    EXPECT_EQ(ways.size(), 3u);
}

TEST_F(Movement, ACreatureWithoutABodyIsGoneAtOnceAndLeavesOthersMarks) {
    unit* wisp = creature(8, 'E');
    wisp->body_type = body_type_no_body;
    unit_die(wisp);
    EXPECT_TRUE(wisp->kind & kind_removed);
    EXPECT_EQ(wisp->action, action_dying);
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), 0);

    // One never marked where it stands (its cell has been taken since).
    SetUp();
    unit* other = human(2, 40, 60);
    unit* stale = &units[8];
    stale->kind = 'E';
    stale->body_type = body_type_no_body;
    stale->row = 40;
    stale->col = 60;
    unit_die(stale);
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), unit_id_of(other));

    SetUp();
    unit* body = creature(8, 'E');
    body->body_type = 4;
    unit_die(body);
    EXPECT_FALSE(body->kind & kind_removed);
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), 9) << "an ordinary body stays on its cell";
}

TEST_F(Movement, ShotsDrawTheRangedWeapon) {
    auto ranged_of_form = [](u8 form) {
        for (i32 type = 0; type < item_type_count; ++type)
            if (item_types[type].form == form) return test_support::new_item(category_ranged, type);
        return u16{0};
    };
    unit* u = human(0);
    u->flags = 0;
    u->equipment[slot_ranged] = ranged_of_form(form_crossbow);
    unit_start_shot(u);
    EXPECT_EQ(u->action, action_shoot_crossbow);
    EXPECT_EQ(u->weapon_choice, 1);
    EXPECT_TRUE(u->flags & unit_flag_weapons_drawn);
    u->equipment[slot_ranged] = ranged_of_form(form_bow);
    unit_start_shot(u);
    EXPECT_EQ(u->action, action_shoot_bow);

    // A creature that walks faster than a step carries no negative delay into its shot.
    unit* shooter = creature(5, 'S');
    shooter->speed_bonus = 2;
    unit_set_animation(shooter, action_walk);
    unit_start_shot(shooter);
    EXPECT_EQ(shooter->action, action_attack);
    EXPECT_EQ(shooter->step_time, 0);
}

TEST_F(Movement, TheBlowFollowsTheWeaponsInHand) {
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
        SetUp();
        unit* u = human(0);
        u->flags = 0;
        u->weapon_choice = 1;
        u->skills[skill_two_weapons] = c.two_weapons;
        for (i32 type = 0; c.main_form != form_none && type < item_type_count; ++type)
            if (item_types[type].form == c.main_form) {
                u->equipment[slot_main_hand] = test_support::new_item(category_melee, type);
                break;
            }
        if (c.off_category >= 0) u->equipment[slot_off_hand] = test_support::new_item(c.off_category, 1);
        unit_start_blow(u);
        EXPECT_EQ(u->action, c.action);
        EXPECT_EQ(u->weapon_choice, 0);
        EXPECT_TRUE(u->flags & unit_flag_weapons_drawn);
    }

    unit* beast = creature(6, 'A');
    beast->step_time = -3;
    unit_start_blow(beast);
    EXPECT_EQ(beast->action, action_attack);
    EXPECT_EQ(beast->step_time, 1);
}

TEST_F(Movement, AParryComesByBalanceWhenTheTwoFaceEachOther) {
    unit* u = human(0, 40, 60, dir_east);
    unit* foe = human(1, 40, 61, dir_west);
    u->target = static_cast<i16>(unit_id_of(foe));
    u->balance = 4;
    random_seed = 11;
    i32 parries = 0;
    for (i32 n = 0; n < 200; ++n) {
        const u32 before = random_seed;
        const bool expected = 4 >= random_next() % 9;
        random_seed = before;
        unit_start_blow(u);
        EXPECT_EQ(u->action == action_parry, expected);
        parries += expected ? 1 : 0;
    }
    EXPECT_GT(parries, 60);
    EXPECT_LT(parries, 160);

    foe->facing = dir_east;  // its back turned
    for (i32 n = 0; n < 50; ++n) {
        unit_start_blow(u);
        EXPECT_NE(u->action, action_parry);
    }
}

TEST_F(Movement, BlowDelaysShrinkWithSpeedAndNeverGoNegative) {
    struct delay {
        i8 speed_bonus;
        i32 low, high;
    } cases[] = {{2, 1, 2}, {1, 1, 3}, {0, 1, 4}, {-2, 1, 6}, {3, 1, 1}, {-128, 1, 127}};
    for (const delay& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed bonus " << int(c.speed_bonus));
        unit* u = human(0);
        u->speed_bonus = c.speed_bonus;
        std::set<i32> seen;
        random_seed = 3;
        for (i32 n = 0; n < 400; ++n) {
            unit_start_blow(u);
            seen.insert(u->step_time);
        }
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        if (c.high - c.low < 8) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1));
        }
    }
}

}  // namespace

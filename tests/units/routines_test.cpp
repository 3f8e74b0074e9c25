// The unit routines: arrival where a unit was sent, the chase of a target
// that steps aside, formation around the leader, wandering, the hail of the
// hero, arming, reloading and drinking healing balm.
#include "units/routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "data/random.h"
#include "items/ground_piles.h"
#include "items/item_types.h"
#include "items/magic_tables.h"
#include "support/unit_records.h"
#include "ui/selection.h"
#include "unit_world.h"
#include "units/movement.h"
#include "units/thinking.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/placement.h"

namespace {

using namespace unit_world;
using test_support::new_ammunition;
using test_support::new_item;

// Item type values passed to new_item and new_ammunition. The tests read each value only as its
// name gives it: a bow takes arrows and a crossbow takes bolts.
constexpr i32 sword = 101, two_handed_sword = 108, bow = 115, crossbow = 118, body_armour = 120, shield = 124;
constexpr i32 arrows = 202, better_arrows = 203, bolts = 206;

// Each test starts from a freshly reset world with no piles on the location. Tests that loop over
// cases call SetUp again at the top of every case, so no case sees units, piles or cells left over
// from the one before.
class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        // pile_at takes the next free slot at location_pile_count, so clearing it here makes the
        // first pile of each test index 0. Pile targets such as -2 and -3 in the container test
        // rely on those indices.
        location_pile_count = 0;
    }
    // Cleared again on the way out, so a test that skips the fixture's SetUp never finds piles
    // left by this one.
    void TearDown() override { location_pile_count = 0; }

    // The unit's order sits in the low nibble of mode. Bits above it, such as mode_follow_leader,
    // are kept apart: the point-arrival test sets both and checks them separately.
    static i32 order_of(const unit* u) { return u->mode & mode_low_nibble; }
    // The cell the unit's path ends on.
    static std::pair<i32, i32> path_end_cell(const unit* u) {
        // Starts at the unit's own cell and follows the path's directions one by one. It stops at
        // path_end or after unit_path_length steps, whichever comes first, so a full path without
        // a terminator still ends.
        i32 row = u->row, col = u->col;
        // step_dir reads the start cell by value and writes the stepped-to cell into the same two
        // variables, so each step starts where the previous one ended.
        for (i32 k = 0; k < unit_path_length && u->path[k] != path_end; ++k) step_dir(&row, &col, row, col, u->path[k]);
        return {row, col};
    }
    static void block(i32 row, i32 col) {
        // Cells off the grid are ignored, so callers can block every neighbour of a cell without
        // checking the map's edge themselves.
        if (cell_on_grid(row, col)) cell_at(row, col) |= cell_blocked;
    }
    // A pile at (row, col) holding one item and some money.
    static ground_pile* pile_at(i32 row, i32 col, i16 money) {
        // Each call appends one pile, and its slot number is the pile's index in location_piles.
        // The second call of a test therefore makes pile 1.
        ground_pile& p = location_piles[location_pile_count++];
        p = ground_pile{};
        p.row = static_cast<u8>(row);
        p.col = static_cast<u8>(col);
        // A bare pile on the ground: plain script, on the current location, owned by no object or
        // sprite and made from no template. The container test then sets owner_object itself to
        // turn one into a chest.
        p.script = pile_plain;
        p.location = here;
        p.owner_object = p.owner_sprite = -1;
        p.template_index = -1;
        p.money = money;
        p.items[0] = new_item(category_special, 10);
        // Marks the cell as holding a pile. The container test clears this mark again to show the
        // chest is found through the unit's target and not through its cell.
        cell_at(row, col) |= cell_pile;
        return &p;
    }
    // The unit has walked to its go order's end.
    static void arrived(unit* u, i16 target) {
        // The unit is left in go mode, its destination on its own cell and its path empty, so the
        // next unit_path_step treats the walk as finished. It then acts on target: 0 for the pile
        // under the unit, a negative pile index, or a unit's id for a body.
        u->mode = unit_mode_go;
        u->target = target;
        u->dest_row = u->row;
        u->dest_col = u->col;
        u->path[0] = path_end;
    }
};

// ---------------------------------------------------------------- arrival

TEST_F(Routines, ArrivalAtAPileOnTheGround) {
    // In this table a negative money value is a buried pile holding the absolute amount. For -300
    // with a shovel the hero ends with 10 + 300 = 310 and the pile with 0; without a shovel the
    // hero keeps 10 and the pile keeps -300.
    struct arrival {
        const char* what;
        i16 money;
        bool shovel;
        i32 panel;
        i32 hero_gains;
        bool opened;
    } cases[] = {
        {"a pile with coins", 50, false, panel_map, 50, true},
        {"a buried pile without a shovel", -300, false, panel_map, 0, false},
        {"a buried pile with a shovel", -300, true, panel_map, 300, true},
        {"not on the plain map", 50, false, panel_character, 0, false},
    };
    for (const arrival& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp is called by hand so every case builds its world from scratch.
        SetUp();
        unit* u = human(0, 100, 80);
        u->money = 10;
        band(0, 0, 2, side_player);
        human(1, 100, 70);
        if (c.shovel) u->bag[0] = new_item(category_special, type_shovel);
        ground_pile* pile = pile_at(100, 80, c.money);
        // Only on the map panel is the pile opened and the arriving unit selected. On the
        // character panel nothing is taken and the selection is left alone.
        panel_mode = c.panel;
        arrived(u, 0);
        // unit_path_step returns 1 when the step ended or replaced the walk. Elsewhere it returns
        // 0 while the walk goes on.
        EXPECT_EQ(unit_path_step(u), 1);
        EXPECT_EQ(i32{u->money}, 10 + c.hero_gains);
        EXPECT_EQ(i32{pile->money}, c.opened ? 0 : c.money);
        EXPECT_EQ(order_of(u), unit_mode_idle);
        // On the map panel the arriving unit becomes both the first selected unit and the current
        // unit.
        EXPECT_EQ(selection[0] == u && current_unit == u, c.panel == panel_map);
    }
}

TEST_F(Routines, ArrivalAtAContainerTurnsToItsPile) {
    unit* u = human(0, 100, 80);
    band(0, 0, 1, side_player);
    // A pile far away takes index 0, so the chest becomes pile 1.
    pile_at(30, 30, 0);
    ground_pile* chest = pile_at(100, 82, 25);
    // An owner object makes the pile a container. The chest's facing is what the arriving unit
    // turns to.
    chest->owner_object = 3;
    chest->facing = dir_north_east;
    cell_at(100, 82) &= ~cell_pile;
    // A target of -2 names pile 1, the chest. The unit turns to dir_north_east and takes its 25
    // coins, though it stands two columns away and the chest's cell carries no pile mark.
    arrived(u, -2);
    EXPECT_EQ(unit_path_step(u), 1);
    EXPECT_EQ(u->facing, dir_north_east);
    EXPECT_EQ(i32{u->money}, 25);

    // A pile index past the piles of the location opens nothing.
    u->money = 0;
    chest->money = 25;
    // Two piles exist, so -3 names pile 2, one past the last. The step still ends with 1, but no
    // money moves.
    arrived(u, -3);
    EXPECT_EQ(unit_path_step(u), 1);
    EXPECT_EQ(i32{u->money}, 0);
}

TEST_F(Routines, SearchingABody) {
    struct search {
        const char* what;
        i32 free_bag_entries;
        bool all_taken;
    } cases[] = {{"room for everything", 42, true}, {"room for two", 2, false}};
    for (const search& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = human(0, 100, 80);
        band(0, 0, 1, side_player);
        unit* body = human(30, 100, 81);
        // A separate group on side 0x02 owns the body, so it does not belong to the player's band.
        band(3, 30, 1, 0x02);
        // Removed and in action_dead: a body that can be searched.
        body->kind |= kind_removed;
        body->action = action_dead;
        body->money = 40;
        // Fills all but free_bag_entries slots of the body's bag. With 2 free, only the ammunition
        // and the main-hand weapon fit. The ranged weapon and the necklace stay where they are.
        for (i32 k = 0; k < bag_size - c.free_bag_entries; ++k) body->bag[k] = new_item(category_special, 10);
        const u16 ammo = body->ammo = new_ammunition(arrows, 5);
        const u16 weapon = body->equipment[slot_main_hand] = new_item(category_melee, sword);
        const u16 ranged = body->equipment[slot_ranged] = new_item(category_ranged, bow);
        const u16 necklace = body->worn[0] = new_item(category_necklace, 180);
        // The go target is the body's unit id, so arriving next to it searches it.
        arrived(u, id_of(body));
        EXPECT_EQ(unit_path_step(u), 1);
        EXPECT_EQ(i32{u->money}, 40);
        EXPECT_EQ(i32{body->money}, 0);
        // The search opens the exchange panel with the body as speaker, and the coins go straight
        // to the searcher.
        EXPECT_EQ(speaker, body);
        EXPECT_EQ(panel_mode, panel_exchange);
        EXPECT_EQ(bag_strip_unit, 0);
        // The ammunition and the main hand go first; what did not fit stays.
        EXPECT_EQ(body->ammo, 0);
        EXPECT_EQ(body->equipment[slot_main_hand], 0);
        EXPECT_EQ(body->equipment[slot_ranged], c.all_taken ? 0 : ranged);
        EXPECT_EQ(body->worn[0], c.all_taken ? 0 : necklace);
        // The first slot left free. Moved entries fill the free slots in the order ammunition,
        // main hand, ranged weapon, worn item.
        const i32 first = bag_size - c.free_bag_entries;
        EXPECT_EQ(body->bag[first], ammo);
        EXPECT_EQ(body->bag[first + 1], weapon);
        if (c.all_taken) {
            EXPECT_EQ(body->bag[first + 2], ranged);
            EXPECT_EQ(body->bag[first + 3], necklace);
        }
    }
}

TEST_F(Routines, ATalkOrderEndingSevenRowsAwayWalksOn) {
    unit* u = human(0, 100, 80);
    band(0, 0, 1, side_player);
    // The partner stands seven rows south of the talker.
    unit* partner = human(30, 107, 80);
    band(3, 30, 1, 0x02);
    u->mode = unit_mode_talk;
    u->target = id_of(partner);
    // The destination is stale by one row. The step moves it onto the partner, keeps the talk
    // order and keeps the unit walking, because seven rows is still too far to talk.
    u->dest_row = 108;  // where the partner stood when the order was given
    EXPECT_EQ(unit_path_step(u), 1);
    EXPECT_EQ(order_of(u), unit_mode_talk);
    EXPECT_EQ(u->dest_row, 107) << "the destination follows the partner";
    EXPECT_TRUE(is_movement_action(u->action));

    // Six rows away the conversation opens (or, refused, the talk ends).
    cell_release_occupant(u->row, u->col, id_of(u));
    test_support::put_on(u, 101, 80, dir_south);
    u->action = action_stand;
    u->mode = unit_mode_talk;
    u->target = id_of(partner);
    u->dest_row = 107;
    // With the partner six rows away the talk order ends either way: the unit goes idle and its
    // target is cleared.
    EXPECT_EQ(unit_path_step(u), 1);
    EXPECT_EQ(order_of(u), unit_mode_idle);
    EXPECT_EQ(u->target, 0);
}

TEST_F(Routines, ArrivalAtTrainingAndPatrolPoints) {
    struct point_arrival {
        const char* what;
        i32 order;
        u8 point_type;
        i32 stay;
    } cases[] = {
        {"a sparring point", unit_mode_train, point_sparring_night, unit_mode_spar},
        {"a practice point", unit_mode_train, point_practice_day, unit_mode_practice},
        {"a patrol point", unit_mode_patrol, 0x30, unit_mode_pause},
        {"a rest point", unit_mode_rest, 0x00, unit_mode_pause},
    };
    for (const point_arrival& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Unit 10 is not in the player's band.
        unit* u = human(10, 100, 80);
        u->flags = 0;
        // A sword in the bag lets the test see arming: only the training order puts it in the main
        // hand.
        u->bag[0] = new_item(category_melee, sword);
        group* g = band(1, 10, 1, 0x02);
        // Point 5 lies on the unit's own cell, so the unit has already arrived there. Its type is
        // the case's type with 8 or'ed in.
        g->points[5] = {static_cast<u8>(c.point_type | 8), 100, 80, 0x11};
        // The unit's first waypoint names point 5.
        u->waypoints[0] = 5;
        // The follow-leader bit and the order share mode. After arrival the bit stays while the
        // order becomes spar, practice or pause, depending on the point and the order.
        u->mode = static_cast<u8>(mode_follow_leader | c.order);
        EXPECT_EQ(unit_path_step(u), 1);
        EXPECT_EQ(u->mode, mode_follow_leader | c.stay);
        EXPECT_EQ(u->equipment[slot_main_hand] != 0, c.order == unit_mode_train) << "training arms";
    }
}

// ---------------------------------------------------------------- the chase

// The direction of the step from (row, col) to a neighbouring cell, -1 when
// the cells are not neighbours.
i32 step_between(i32 row, i32 col, i32 to_row, i32 to_col) {
    // Tries every direction from (row, col) and returns the first whose step succeeds and lands on
    // the given cell. A cell is never its own neighbour, so equal cells give -1.
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        if (step_dir(&r, &c, row, col, dir) && r == to_row && c == to_col) return dir;
    }
    return -1;
}

// The side-step table holds, for a target that stepped from the old
// destination D in direction `moved` and a path whose last step was `last`,
// the step from the cell before D to the target's new cell: "drop the last
// step" when that cell is the target's, "none" when the two are not
// neighbours. So on both row parities of D.
TEST(SideStepTable, EachEntryIsTheStepFromTheCellBeforeTheDestinationToTheTarget) {
    for (i32 moved = 0; moved < direction_count; ++moved) {
        for (i32 last = 0; last < direction_count; ++last) {
            // Neighbour offsets depend on the row's parity, so rows 100 and 101 are both checked.
            for (const i32 row : {100, 101}) {
                SCOPED_TRACE(testing::Message() << "moved " << moved << ", last step " << last << ", row " << row);
                const i32 col = 80;
                i32 before_row = 0, before_col = 0, target_row = 0, target_col = 0;
                // The cell before D is reached by stepping back from D against the path's last
                // step.
                step_dir(&before_row, &before_col, row, col, opposite_direction(last));
                step_dir(&target_row, &target_col, row, col, moved);
                const i32 step = step_between(before_row, before_col, target_row, target_col);
                // When the target moved onto the cell before D, the expected entry is
                // side_step_drop. A neighbouring cell gives that step's direction, and anything
                // else gives side_step_none.
                const u8 expected = before_row == target_row && before_col == target_col ? side_step_drop
                                    : step >= 0                                          ? static_cast<u8>(step)
                                                                                         : side_step_none;
                EXPECT_EQ(side_step_table[moved][last], expected);
            }
        }
    }
}

// A chaser two straight steps from its target's cell; the target steps to
// each neighbour of that cell in turn. Where the new cell is the one before
// the old destination, or next to it, the old path is bent (or cut) to end
// on it; elsewhere the chaser plans its walk to it afresh.
TEST_F(Routines, AChasedUnitSteppingAsideBendsThePath) {
    for (i32 last = 0; last < direction_count; ++last) {
        for (i32 moved = 0; moved < direction_count; ++moved) {
            SCOPED_TRACE(testing::Message() << "last step " << last << ", moved " << moved);
            SetUp();
            unit* u = human(0, 100, 80);
            band(0, 0, 1, side_player);
            i32 before_row = 0, before_col = 0, row = 0, col = 0, new_row = 0, new_col = 0;
            // The chaser's path is two straight steps in direction `last`. before is the cell
            // after the first step and (row, col) is D, where the target first stood.
            step_dir(&before_row, &before_col, 100, 80, last);
            step_dir(&row, &col, before_row, before_col, last);
            step_dir(&new_row, &new_col, row, col, moved);
            unit* target = human(30, row, col);
            band(3, 30, 1, 0x02);
            attacking(u, target);
            u->dest_row = static_cast<u8>(row);
            u->dest_col = static_cast<u8>(col);
            // The planned path: two steps in direction `last`, then the terminator.
            u->path[0] = u->path[1] = static_cast<u8>(last);
            u->path[2] = path_end;
            // The target's old cell is released and the target put on its new one, as a real step
            // would leave the map.
            cell_release_occupant(row, col, id_of(target));
            test_support::put_on(target, new_row, new_col, moved);
            // cut: the target now stands on the cell before D. bent: it stands there or next to
            // it, so the table gives a usable entry.
            const bool cut = new_row == before_row && new_col == before_col;
            const bool bent = cut || step_between(before_row, before_col, new_row, new_col) >= 0;
            // ai_work_count is cleared so any new path search shows up as a nonzero count. A bent
            // path must leave it at zero.
            ai_work_count = 0;
            const i32 result = unit_path_step(u);
            EXPECT_EQ(u->dest_row, new_row);
            EXPECT_EQ(u->dest_col, new_col);
            EXPECT_EQ(ai_work_count == 0, bent) << "bent rather than searched again";
            if (bent) {
                EXPECT_EQ(path_end_cell(u), std::make_pair(new_row, new_col)) << "the path ends on the target";
                EXPECT_EQ(result, 0) << "the walk goes on";
                // The first step is kept whatever happened. A cut path ends right after it, on the
                // cell before D.
                EXPECT_EQ(u->path[0], last);
                EXPECT_EQ(u->path[1] == path_end, cut);
            }
        }
    }
}

// The target stepped onto the cell the chaser's one remaining step leaves:
// the step is dropped, and with the path empty the walk is taken care of.
TEST_F(Routines, ASideStepThatEmptiesThePathEndsTheWalk) {
    for (i32 last = 0; last < direction_count; ++last) {
        SCOPED_TRACE(last);
        SetUp();
        unit* u = human(0, 100, 80);
        band(0, 0, 1, side_player);
        i32 row = 0, col = 0;
        // The chaser is one step from its target, and that step goes in direction `last`.
        step_dir(&row, &col, 100, 80, last);
        unit* target = human(30, row, col);
        band(3, 30, 1, 0x02);
        attacking(u, target);
        u->dest_row = static_cast<u8>(row);
        u->dest_col = static_cast<u8>(col);
        u->path[0] = static_cast<u8>(last);
        u->path[1] = path_end;
        // The target is now where the chaser's step begins.
        cell_release_occupant(row, col, id_of(target));
        // The target is set onto the chaser's own cell, where the single step begins, so the
        // side-step table says to drop that step.
        target->row = 100;
        target->col = 80;
        ai_work_count = 0;
        // Dropping the only step empties the path. The step returns 1 with the destination moved
        // to the chaser's own cell, and no path search is made.
        EXPECT_EQ(unit_path_step(u), 1);
        EXPECT_EQ(u->path[0], path_end);
        EXPECT_EQ(u->dest_row, 100);
        EXPECT_EQ(u->dest_col, 80);
        EXPECT_EQ(ai_work_count, 0);
    }
}

TEST_F(Routines, AChaseOutsideTheHerosGroupEndsOutOfReachOrWithTheTargetDown) {
    unit* u = human(10, 100, 40);
    // Unit 10 is in a group of its own, not the hero's group, so the reach limit applies to its
    // chase.
    band(1, 10, 1, 0x02, 0x04);
    unit* target = human(30, 100, 50);
    band(3, 30, 1, 0x04);
    attacking(u, target);
    // unit_move_to plans the walk to the target's cell under the attack order and returns 1 once a
    // path exists.
    ASSERT_EQ(unit_move_to(u, 100, 50, unit_mode_attack), 1);
    cell_release_occupant(100, 50, id_of(target));
    test_support::put_on(target, 100, 60, dir_east);  // 20 columns: beyond reach
    // Out of reach, the chase gives up: the target is cleared and the order falls back to idle.
    EXPECT_EQ(unit_path_step(u), 1);
    EXPECT_EQ(u->target, 0);
    EXPECT_EQ(order_of(u), unit_mode_idle);

    attacking(u, target);
    target->kind |= kind_removed;
    // A step is put back on the path, so the chase ends because the target was removed and not
    // because the walk had finished.
    u->path[0] = dir_east;
    EXPECT_EQ(unit_path_step(u), 1);
    EXPECT_EQ(u->target, 0);
}

// ---------------------------------------------------------------- formation

TEST_F(Routines, FollowingTheLeaderInFormationAroundObstacles) {
    unit* leader = human(0, 100, 80);
    // The follower starts 11 columns east of the leader.
    unit* follower = human(1, 100, 91);
    band(0, 0, 2, side_player);
    // The follow-leader bit with an empty order is what makes unit_idle_think send the follower to
    // the leader.
    follower->mode = mode_follow_leader;
    // Every cell of the two sectors facing the follower is blocked: the
    // formation turns to the next sectors.
    const i32 d1 = direction_to(100, 91, 100, 80);
    std::set<std::pair<i32, i32>> blocked;
    // Blocks sector d1 and the one before it. For d1 = 2 that is sectors 2 and 1, which leaves 3
    // and 0 as the next sectors on either side.
    for (const i32 sector : {d1, (d1 + 7) & 7}) {
        for (const auto& offset : formation_offsets[0][sector]) {
            block(100 + offset[0], 80 + offset[1]);
            blocked.insert({100 + offset[0], 80 + offset[1]});
        }
    }
    std::set<std::pair<i32, i32>> formation;
    // (d1 + 6) & 7 is two sectors back from d1. With d1 = 2 the allowed sectors are 3 and 0.
    for (i32 sector : {(d1 + 1) & 7, (d1 + 6) & 7})
        for (const auto& offset : formation_offsets[0][sector]) formation.insert({100 + offset[0], 80 + offset[1]});
    // One idle think gives the follower a move order to a free cell of the formation, and the
    // follow-leader bit stays set.
    EXPECT_EQ(unit_idle_think(player_group, follower), 1);
    const std::pair<i32, i32> goal{follower->dest_row, follower->dest_col};
    EXPECT_FALSE(blocked.count(goal));
    EXPECT_TRUE(formation.count(goal)) << goal.first << "," << goal.second;
    EXPECT_EQ(order_of(follower), unit_mode_move);
    EXPECT_EQ(follower->mode & mode_follow_leader, mode_follow_leader);
    EXPECT_FALSE(follower->flags & unit_flag_running) << "11 cells away: it walks";
    // Steps the follower until it stands again. A positive count shows the walk really happened
    // and ended on the goal.
    EXPECT_GT(test_support::walk_until_standing(follower), 0);
    EXPECT_EQ(std::make_pair(i32{follower->row}, i32{follower->col}), goal);

    // Near enough: nothing, and no draw.
    const u32 seed = random_seed;
    EXPECT_EQ(unit_follow_leader(follower), 0);
    EXPECT_EQ(random_seed, seed);

    // More than 15 cells away it runs.
    cell_release_occupant(leader->row, leader->col, id_of(leader));
    // The leader moves twenty columns west, beyond the follower's running distance.
    test_support::put_on(leader, 100, 60, dir_east);
    ASSERT_EQ(unit_follow_leader(follower), 1);
    EXPECT_TRUE(follower->flags & unit_flag_running);
}

TEST_F(Routines, TheFormationKeepsOffTheMapsEdgeAndToTheLeadersSide) {
    struct place {
        const char* what;
        i32 row, col;
        u32 bits;  // on every cell near the leader but its own
        bool found;
    } cases[] = {
        {"in a corner, only edge cells free", 1, 1, cell_blocked, false},
        {"in the far corner", 254, 158, cell_blocked, false},
        {"outdoors, every cell near indoors", 100, 80, cell_indoors, false},
        {"outdoors, open ground", 100, 80, 0, true},
    };
    for (const place& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        human(0, c.row, c.col);
        unit* follower = human(1, 60, 60);
        band(0, 0, 2, side_player);
        // Marks the case's bits on every on-grid cell within 8 rows and 5 columns of the leader,
        // skipping the leader's cell and the map's outermost rows and columns. In a corner only
        // those edge cells stay free, and the formation must still refuse them.
        for (i32 r = c.row - 8; r <= c.row + 8; ++r) {
            for (i32 k = c.col - 5; k <= c.col + 5; ++k) {
                const bool edge = r == 0 || r == cell_rows - 1 || k == 0 || k == cell_cols - 1;
                if (cell_on_grid(r, k) && !edge && !(r == c.row && k == c.col)) cell_at(r, k) |= c.bits;
            }
        }
        // The flags before the call. A failed search must hand them back unchanged and leave the
        // follower standing.
        const u8 flags = follower->flags;
        EXPECT_EQ(unit_follow_leader(follower) != 0, c.found);
        if (!c.found) {
            EXPECT_EQ(follower->flags, flags) << "the running flag set for the walk is taken back";
            EXPECT_EQ(follower->action, action_stand);
        }
    }
}

// ---------------------------------------------------------------- wandering and hails

TEST_F(Routines, WanderingInsideARectangle) {
    unit* u = human(10, 100, 80);
    band(1, 10, 1, 0x02);
    // Twenty seeds give twenty draws, all checked against the same rectangle.
    for (u32 seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        cell_release_occupant(u->row, u->col, id_of(u));
        // Each draw starts from the same cell, facing the same way and standing.
        test_support::put_on(u, 100, 80, dir_east);
        u->action = action_stand;
        random_seed = seed;
        ASSERT_EQ(unit_goto_random_in_rect(u, 90, 70, 110, 90), 1);
        // The corners are 90,70 and 110,90, yet every destination lies in rows 91 to 108 and
        // columns 71 to 88.
        EXPECT_TRUE(u->dest_row > 90 && u->dest_row < 109 && u->dest_col > 70 && u->dest_col < 89);
    }
    // Every cell taken: no walk.
    for (i32 r = 90; r <= 110; ++r)
        for (i32 k = 70; k <= 90; ++k) block(r, k);
    EXPECT_EQ(unit_goto_random_in_rect(u, 90, 70, 110, 90), 0);
    cell_release_occupant(u->row, u->col, id_of(u));
    // Moved out of the blocked rectangle, so the next areas are judged only by where they lie.
    test_support::put_on(u, 60, 80, dir_east);
    u->action = action_stand;
    // An area from the data reaching far beyond the map: only the map is tried.
    EXPECT_EQ(unit_goto_random_in_rect(u, 200, 140, 65535, 65535), 1);
    EXPECT_TRUE(cell_on_grid(u->dest_row, u->dest_col));
    // An area lying wholly off the map gives nothing to walk to.
    EXPECT_EQ(unit_goto_random_in_rect(u, 300, 200, 400, 300), 0);
}

TEST_F(Routines, APersonHailsTheHero) {
    struct hail {
        const char* what;
        i32 row, col;
        u8 flag;
        i32 location;
        i32 waiting_script;
        i32 panel;
        u32 hero_cell_bits;
        bool hails;
    } cases[] = {
        {"near, flag set", 104, 82, 1, here, 0, panel_map, 0, true},
        {"six rows and three columns", 106, 83, 1, here, 0, panel_map, 0, true},
        {"seven rows away", 107, 80, 1, here, 0, panel_map, 0, false},
        {"four columns away", 100, 84, 1, here, 0, panel_map, 0, false},
        {"no hail flag", 104, 82, 0, here, 0, panel_map, 0, false},
        {"on location 2", 104, 82, 1, 2, 0, panel_map, 0, false},
        {"a script waits", 104, 82, 1, here, 1, panel_map, 0, false},
        {"a conversation is open", 104, 82, 1, here, 0, panel_dialogue, 0, false},
        {"the hero indoors", 104, 82, 1, here, 0, panel_map, cell_indoors, false},
    };
    for (const hail& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        human(0, 100, 80);
        band(0, 0, 1, side_player);
        unit* person = human(30, c.row, c.col);
        // person_id 17 is the person's entry in quest_states, where the hail flag is looked up.
        person->person_id = 17;
        band(3, 30, 1, 0x02);
        quest_states[17].flags = c.flag;
        current_location = c.location;
        script_wait = c.waiting_script;
        panel_mode = c.panel;
        cell_at(100, 80) |= c.hero_cell_bits;
        // A hail gives the hero the talk order with the person as target. Otherwise the hero's
        // mode and target stay 0.
        EXPECT_EQ(unit_hail_hero(person), c.hails ? 1 : 0);
        EXPECT_EQ(hero->mode, c.hails ? order_talk : 0);
        EXPECT_EQ(hero->target, c.hails ? id_of(person) : 0);
    }
}

// ---------------------------------------------------------------- arming

TEST_F(Routines, WeaponsAreEquippedBeforeTheAmmunitionIsChosen) {
    unit* u = human(10, 100, 80);
    // Bolts come before the bow and the arrows in the bag, so picking the first ammunition found
    // would pick the wrong one.
    u->bag[0] = new_ammunition(bolts, 10);
    u->bag[1] = new_item(category_ranged, bow);
    u->bag[2] = new_ammunition(arrows, 10);
    u->bag[3] = new_item(category_melee, sword);
    u->bag[4] = new_item(category_shield, shield);
    u->bag[5] = new_item(category_body_armour, body_armour);
    // The item ids are kept because the bag slots change as items are equipped.
    const u16 the_bolts = u->bag[0], the_bow = u->bag[1], the_arrows = u->bag[2];
    unit_ready_weapons(u);
    EXPECT_EQ(u->equipment[slot_ranged], the_bow);
    EXPECT_EQ(u->ammo, the_arrows) << "a bow shoots arrows, not the bolts found first";
    EXPECT_NE(u->equipment[slot_main_hand], 0);
    EXPECT_NE(u->equipment[slot_off_hand], 0);
    EXPECT_NE(u->equipment[slot_body_armour], 0);
    EXPECT_EQ(u->weapon_choice, 1);
    // Unused ammunition stays in its bag slot, and an equipped item leaves its own.
    EXPECT_EQ(u->bag[0], the_bolts);
    EXPECT_EQ(u->bag[1], 0);
}

TEST_F(Routines, EquippingOneSlot) {
    unit* u = human(10, 100, 80);
    const u16 unknown_sword = new_item(category_melee, sword);
    // The first sword carries the unidentified flag and comes earlier in the bag, so it is the one
    // skipped.
    items[unknown_sword].enchant_levels |= enchant_unidentified;
    const u16 known_sword = new_item(category_melee, sword);
    u->bag[0] = new_item(category_shield, shield);
    u->bag[1] = unknown_sword;
    u->bag[2] = known_sword;
    // Returns 0 when no bag item fits the slot, and 1 when the slot ends up filled.
    EXPECT_EQ(unit_equip_slot(u, slot_helmet), 0) << "nothing for it in the bag";
    EXPECT_EQ(unit_equip_slot(u, slot_main_hand), 1);
    EXPECT_EQ(u->equipment[slot_main_hand], known_sword) << "an unidentified sword cannot be used";
    // The equipped sword's bag slot is emptied.
    EXPECT_EQ(u->bag[2], 0);
    EXPECT_EQ(unit_equip_slot(u, slot_main_hand), 1) << "an occupied slot";
    // A slot value of 7 is refused.
    EXPECT_EQ(unit_equip_slot(u, 7), 0);

    // A two-handed sword in the main hand blocks the off hand, although the shield in bag[0] would
    // fit it.
    u->equipment[slot_main_hand] = new_item(category_melee, two_handed_sword);
    EXPECT_EQ(unit_equip_slot(u, slot_off_hand), 0) << "a two-handed weapon leaves the off hand empty";
    EXPECT_EQ(u->equipment[slot_off_hand], 0);
}

TEST_F(Routines, ReloadingFromTheBag) {
    struct reload {
        const char* what;
        i32 weapon;      // 0 none
        i8 spent_bane;
        bool same_kind_in_bag;
        i32 expected;    // index in the bag list below, -1 none
    } cases[] = {
        {"the same arrows and poison first", bow, -1, true, 3},
        {"else the first arrows a bow shoots", bow, -1, false, 1},
        {"bolts for a crossbow", crossbow, -1, false, 0},
        {"anything without a ranged weapon", 0, -1, false, 0},
        {"incendiary arrows are not followed", bow, 0, true, -1},
    };
    for (const reload& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = human(10, 100, 80);
        if (c.weapon) u->equipment[slot_ranged] = new_item(category_ranged, c.weapon);
        // The spent stack holds no arrows, with poison 2 and the case's bane. Reloading looks for
        // a stack that matches it.
        const u16 spent = u->ammo = new_ammunition(arrows, 0);
        items[spent].poison = 2;
        items[spent].bane = c.spent_bane;
        // The bag's order is bolts, better arrows, plain arrows, then arrows of the spent stack's
        // poison. The last is the only exact match, so it is picked only when same_kind_in_bag
        // holds.
        const u16 bag[] = {new_ammunition(bolts, 9), new_ammunition(better_arrows, 9), new_ammunition(arrows, 9),
                           new_ammunition(arrows, 9)};
        // The last stack's poison is 2 to match the spent stack, or 1 to differ from it.
        items[bag[3]].poison = c.same_kind_in_bag ? 2 : 1;
        for (i32 k = 0; k < 4; ++k) u->bag[k] = bag[k];
        unit_reload_ammo(u);
        // The spent stack is freed in every case, even when nothing replaces it.
        EXPECT_TRUE(item_is_free(&items[spent])) << "the spent stack is gone";
        EXPECT_EQ(u->ammo, c.expected < 0 ? 0 : bag[c.expected]);
        i32 in_bag = 0;
        for (i32 k = 0; k < bag_size; ++k) {
            in_bag += u->bag[k] != 0;
            if (u->bag[k]) {
                EXPECT_NE(u->bag[k], u->ammo) << "the stack taken leaves the bag";
            }
        }
        // A stack taken from the bag leaves three of the four behind. When nothing is taken all
        // four remain.
        EXPECT_EQ(in_bag, c.expected < 0 ? 4 : 3);
    }
}

TEST_F(Routines, DrinkingHealingBalmWhenWounded) {
    struct wound {
        const char* what;
        u8 flags;
        i16 health;
        float potencies[2];  // two flasks, 0 = none
        i16 health_after;
        float left[2];
        i32 types_after[2];
    } cases[] = {
        {"below 50: one flask heals", unit_flag_balm_below_50, 700, {3.0f, 0}, 1180, {0, 0}, {type_empty_jar, 0}},
        {"at 50 nothing is drunk", unit_flag_balm_below_50, 800, {3.0f, 0}, 800, {3.0f, 0}, {type_healing_balm, 0}},
        {"below 75: the second flask too", unit_flag_balm_below_75, 400, {2.0f, 3.0f}, 1200, {0, 0},
         {type_empty_jar, type_empty_jar}},
        {"a flask is drunk only as far as needed", unit_flag_balm_below_75, 1190, {3.0f, 0}, 1600, {0.4f, 0},
         {type_healing_balm, 0}},
        {"what is left below a hundredth is an empty jar", unit_flag_balm_below_75, 1190, {2.605f, 0}, 1600,
         {0.005f, 0}, {type_empty_jar, 0}},
        {"a fiftieth left is still balm", unit_flag_balm_below_75, 1190, {2.62f, 0}, 1600, {0.02f, 0},
         {type_healing_balm, 0}},
        {"the balm runs out", unit_flag_balm_below_50, 100, {0.015f, 0}, 102, {0, 0}, {type_empty_jar, 0}},
        {"no choice made: nothing", 0, 100, {3.0f, 0}, 100, {3.0f, 0}, {type_healing_balm, 0}},
    };
    for (const wound& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* u = human(10, 100, 80);
        u->flags = c.flags;
        u->health = c.health;
        u16 flasks[2] = {};
        for (i32 k = 0; k < 2; ++k)
            if (c.potencies[k] > 0) u->bag[k] = flasks[k] = new_item(category_potion, type_healing_balm, c.potencies[k]);
        unit_drink_potions(u);
        EXPECT_EQ(u->health, c.health_after);
        for (i32 k = 0; k < 2; ++k) {
            // Missing flasks are skipped. For the others both the potency left and the item type
            // are checked: a flask left with less than a hundredth becomes an empty jar.
            if (!flasks[k]) continue;
            EXPECT_NEAR(item_potency(&items[flasks[k]]), c.left[k], 0.001f) << "flask " << k;
            EXPECT_EQ(items[flasks[k]].type, c.types_after[k]) << "flask " << k;
        }
    }
}

TEST_F(Routines, AFlaskWithoutASensiblePotencyHoldsNothing) {
    // Neither a NaN nor a negative potency heals. Either turns the flask into an empty jar.
    for (const float potency : {std::nanf(""), -2.0f}) {
        SCOPED_TRACE(potency);
        unit* u = human(10, 100, 80);
        u->flags = unit_flag_balm_below_50;
        u->health = 300;
        const u16 flask = u->bag[0] = new_item(category_potion, type_healing_balm);
        set_item_potency(&items[flask], potency);
        unit_drink_potions(u);
        EXPECT_EQ(u->health, 300);
        EXPECT_EQ(items[flask].type, type_empty_jar);
    }
}

// ---------------------------------------------------------------- neighbours

TEST_F(Routines, NeighbourCells) {
    // Both row parities are tried, since neighbours depend on whether the row is odd or even.
    for (const i32 row : {50, 51}) {
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0;
            ASSERT_TRUE(step_dir(&r, &c, row, 50, dir));
            // adjacent_cell_direction inverts step_dir: the cell reached in direction dir gives
            // dir back.
            EXPECT_EQ(adjacent_cell_direction(r, c, row, 50), dir) << row << " " << dir;
        }
        EXPECT_EQ(adjacent_cell_direction(row, 50, row, 50), -1) << "a cell is no neighbour of itself";
        // Four rows away is not a neighbour.
        EXPECT_EQ(adjacent_cell_direction(row + 4, 50, row, 50), -1);
    }
    unit* u = human(10, 100, 80);
    i32 r = 0, c = 0;
    // With west and north-west blocked, the free neighbour found is the north cell.
    block(100, 79);  // west
    step_dir(&r, &c, 100, 80, dir_north_west);
    block(r, c);
    ASSERT_EQ(free_neighbour_cell(u, &r, &c, 100, 80), 1);
    i32 er = 0, ec = 0;
    step_dir(&er, &ec, 100, 80, dir_north);
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(er, ec));
    // Blocking all eight neighbours of (100, 80) leaves nothing free, and the call returns 0.
    for (i32 dir = 0; dir < direction_count; ++dir) {
        step_dir(&r, &c, 100, 80, dir);
        block(r, c);
    }
    EXPECT_EQ(free_neighbour_cell(u, &r, &c, 100, 80), 0);
}

}  // namespace

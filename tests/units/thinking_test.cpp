// The mind of a unit: whom it attacks, whether it can shoot, what an idle
// unit does by day and by night, and how an order is carried out again.
#include "units/thinking.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/random.h"
#include "items/item_types.h"
#include "support/location_fixture.h"
#include "support/unit_records.h"
#include "unit_world.h"
#include "units/movement.h"
#include "units/routines.h"
#include "view/map_objects.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using namespace unit_world;
using test_support::new_ammunition;
using test_support::new_item;

// Band number of the units under test.
constexpr i32 own = 1;    // units 9-12
// Band number of their enemies.
constexpr i32 enemy = 2;  // units 20-22
// Item type indices passed to new_item and new_ammunition.
constexpr i32 bow = 115, crossbow = 118, sword = 101, arrows = 202;

class Thinking : public ::testing::Test {
protected:
    std::unique_ptr<test_support::creature_set_fixture> creatures;

    // The old creature set is dropped before the world reset and a new one built after it, so each
    // test, and each SetUp() call inside a test, starts from a fresh world.
    void SetUp() override {
        creatures.reset();
        reset();
        creatures = std::make_unique<test_support::creature_set_fixture>(0, 6);
    }

    // Puts the bow in the ranged slot and gives 20 arrows, enough for the shot checks.
    static void arm_with_bow(unit* u) {
        u->equipment[slot_ranged] = new_item(category_ranged, bow);
        u->ammo = new_ammunition(arrows, 20);
    }
    // The order a unit is carrying out is the low nibble of its mode.
    static i32 order_of(const unit* u) { return u->mode & mode_low_nibble; }
};

// Three enemies east of the chooser at 4, 6 and 10 cells; the own band's
// leader (units[9]) and a mate (units[11]) stand west of it.
struct battle {
    unit* leader;
    unit* chooser;
    unit* mate;
    unit* near;
    unit* middle;
    unit* far;
};

// A chooser_kind of 0 gives a human chooser; any other value makes a creature of that letter. The
// own band is alarmed and names the enemy band as its foe, so the chooser has a fight to join.
battle line_up(u8 chooser_kind) {
    battle b{};
    b.leader = human(9, 100, 60);
    b.chooser = chooser_kind ? creature(10, chooser_kind, 100, 80) : human(10, 100, 80);
    b.mate = human(11, 100, 70);
    b.near = human(20, 100, 84);
    b.middle = human(21, 100, 86);
    b.far = human(22, 100, 90);
    group* mine = band(own, 9, 3, 0x02, 0x04);
    mine->alarm = 1;
    mine->enemy_group = enemy;
    band(enemy, 20, 3, 0x04, 0x02);
    return b;
}

TEST_F(Thinking, TargetChoiceAmongSeveralEnemies) {
    struct choice {
        const char* what;
        u8 kind;                 // 0 a human
        u8 flags;
        i32 mate_attacks;        // 0 none, else which enemy (1 near, 2 middle, 3 far)
        bool near_is_phantom;
        bool far_attacks_leader;
        i32 expected;            // 1 near, 2 middle, 3 far
    } cases[] = {
        {"a human takes the nearest", 0, 0, 3, false, false, 1},
        {"a phantom is passed over", 0, 0, 0, true, false, 2},
        {"a human defending the leader takes its attacker", 0, unit_flag_defend_leader, 0, false, true, 3},
        {"'C' spreads: one nobody attacks yet", 'C', 0, 1, false, false, 2},
        {"'C' with nobody attacked takes the nearest", 'C', 0, 0, false, false, 1},
        {"'A' joins its band's fight", 'A', 0, 3, false, false, 3},
        {"'A' without a fight takes the nearest", 'A', 0, 0, false, false, 1},
        {"'G' takes the nearest", 'G', 0, 3, false, false, 1},
    };
    for (const choice& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        battle b = line_up(c.kind);
        // Slot 0 is empty so that the case numbers 1 to 3 index the enemies directly.
        unit* enemies[] = {nullptr, b.near, b.middle, b.far};
        b.chooser->flags |= c.flags;
        b.chooser->mode = order_attack;
        if (c.mate_attacks) attacking(b.mate, enemies[c.mate_attacks]);
        if (c.near_is_phantom) b.near->flags |= unit_flag_phantom;
        if (c.far_attacks_leader) attacking(b.far, b.leader);
        unit_choose_target(b.chooser);
        const unit* expected = enemies[c.expected];
        // The chosen enemy becomes the target, and its cell becomes the destination.
        EXPECT_EQ(b.chooser->target, id_of(expected));
        EXPECT_EQ(b.chooser->dest_row, expected->row);
        EXPECT_EQ(b.chooser->dest_col, expected->col);
        EXPECT_TRUE(is_movement_action(b.chooser->action));
        // A human walks idle and thinks the attack again; a creature attacks.
        EXPECT_EQ(order_of(b.chooser), c.kind ? unit_mode_attack : unit_mode_idle);
    }
}

TEST_F(Thinking, OnlyAFightOrAnOnSightTargetGivesSomeoneToChoose) {
    battle b = line_up(0);
    // Calming the own band leaves no fight to take a target from, even though a target was set.
    groups[own].alarm = 0;
    b.chooser->mode = order_attack;
    b.chooser->target = id_of(b.far);
    unit_choose_target(b.chooser);
    EXPECT_EQ(b.chooser->target, 0) << "a calm band has no fight: the unit stops";
    EXPECT_EQ(order_of(b.chooser), unit_mode_idle);

    // A band that attacks on sight goes after the band of its member's
    // target, calm as it is.
    groups[own].hostility |= hostility_on_sight;
    // The cleared target is set to the far enemy again; the result, the near one, shows the choice
    // is the nearest of that enemy's band, not the target as given.
    b.chooser->target = id_of(b.far);
    unit_choose_target(b.chooser);
    EXPECT_EQ(b.chooser->target, id_of(b.near));
}

TEST_F(Thinking, CreatureLettersWithTheirOwnWays) {
    // 'D' strikes only at an enemy next to it and never walks.
    battle b = line_up('D');
    // The nearest enemy is four cells off, so 'D' takes no target and stands.
    unit_choose_target(b.chooser);
    EXPECT_EQ(b.chooser->target, 0);
    EXPECT_EQ(b.chooser->action, action_stand);
    i32 r = 0, c = 0;
    ASSERT_TRUE(step_dir(&r, &c, 100, 80, dir_south));
    // The middle enemy's old cell is released before it is put on the chooser's south neighbour,
    // so the cell map holds one mark per unit.
    cell_release_occupant(b.middle->row, b.middle->col, id_of(b.middle));
    test_support::put_on(b.middle, r, c, dir_north);
    unit_choose_target(b.chooser);
    EXPECT_EQ(b.chooser->target, id_of(b.middle));
    EXPECT_EQ(b.chooser->facing, dir_south);
    EXPECT_EQ(b.chooser->action, action_attack);
    EXPECT_EQ(b.chooser->row, 100) << "it stays where it grows";

    // A dormant 'F' is only woken.
    SetUp();
    b = line_up('F');
    b.chooser->action = action_rise;
    b.chooser->frame = 0;
    // Woken from frame 0 of a six-frame rise, the creature only advances to frame 1 and takes no
    // target.
    b.chooser->frame_count = 6;
    unit_choose_target(b.chooser);
    EXPECT_EQ(b.chooser->frame, 1);
    EXPECT_EQ(b.chooser->target, 0);

    // 'X' shoots at the first enemy in its line of fire, from any distance.
    SetUp();
    b = line_up('X');
    for (i32 row = 96; row <= 104; ++row) cell_at(row, 82) |= cell_wall;  // hides near and middle
    // The far enemy's cell is released before it moves into the open, two rows below the chooser.
    cell_release_occupant(b.far->row, b.far->col, id_of(b.far));
    test_support::put_on(b.far, 102, 80, dir_north);                      // two rows below, in the open
    unit_choose_target(b.chooser);
    EXPECT_EQ(b.chooser->target, id_of(b.far));
    EXPECT_EQ(b.chooser->action, action_attack);
    EXPECT_EQ(b.chooser->dest_row, 102);
}

TEST_F(Thinking, TheLineOfFire) {
    unit* archer = human(0, 100, 40);
    arm_with_bow(archer);  // range 10: 80 points 4 pixels apart, five columns
    unit* beast = creature(1, 'S', 120, 40);
    struct shot {
        const char* what;
        unit* shooter;
        i32 col;
        i32 wall_col;  // a wall across rows 90-130 in this column, -1 none
        i32 expected;
    } cases[] = {
        {"open ground", archer, 45, -1, 1},
        {"a wall between", archer, 45, 43, 0},
        {"a wall behind the target", archer, 45, 46, 1},
        {"one cell away: too close", archer, 41, -1, -1},
        {"two cells away: too close", archer, 42, -1, -1},
        {"beyond the bow's range", archer, 47, -1, 0},
        {"a creature shoots from next to it", beast, 41, -1, 1},
        {"a creature reaches farther", beast, 50, -1, 1},
        {"a creature's shot is stopped by a wall", beast, 50, 43, 0},
    };
    for (const shot& c : cases) {
        SCOPED_TRACE(c.what);
        // Walls from earlier cases are cleared over the whole area first, so each case sees only
        // its own wall.
        for (i32 row = 90; row <= 130; ++row)
            for (i32 col = 40; col < 60; ++col) cell_at(row, col) &= ~cell_wall;
        if (c.wall_col >= 0)
            for (i32 row = 90; row <= 130; ++row) cell_at(row, c.wall_col) |= cell_wall;
        // Result 1 means a clear shot, 0 a blocked shot or one out of range, and -1 a target too
        // close; 999 is passed as the target reference in every case.
        EXPECT_EQ(unit_line_of_fire(c.shooter, c.shooter->row, c.col, 999), c.expected);
    }
}

TEST_F(Thinking, AUnitInTheWayDoesNotBlockTheShot) {
    unit* archer = human(0, 100, 40);
    arm_with_bow(archer);
    // The bystander stands on the line between the archer and the target, in the archer's band.
    unit* bystander = human(1, 100, 43);
    unit* target = human(20, 100, 45);
    band(0, 0, 2, side_player);
    band(enemy, 20, 1, 0x02, 0x01);
    player_group->enemy_group = enemy;
    // The check confirms the bystander really occupies the cell in the way before the shot is
    // tested.
    ASSERT_EQ(cell_occupant_id(cell_at(100, 43)), id_of(bystander));
    EXPECT_EQ(unit_line_of_fire(archer, 100, 45, id_of(target)), 1);
    EXPECT_EQ(unit_choose_shot(archer), 1);
    EXPECT_EQ(archer->target, id_of(target));
    EXPECT_EQ(archer->action, action_shoot_bow);
    // Choosing the shot sets the target, the bow action and the ranged weapon choice together.
    EXPECT_EQ(archer->weapon_choice, 1);
}

TEST_F(Thinking, AShotAtABuildingStrikesWhereItsPictureRisesOutOfTheWall) {
    // The location fixture is reset before the unit world so that the building and map object are
    // set up in a clean location.
    location_fixture::reset();
    SetUp();
    location_fixture::object_set_data building;
    building.body = location_fixture::solid8(80, 60, 1);
    location_fixture::set_object_set(40, building);
    unit* archer = human(0, 100, 40);
    arm_with_bow(archer);
    // The line toward (97, 50) meets the wall of column 45 near map pixel
    // (2620, 1595), left of the picture at first.
    const i32 object = location_fixture::add_map_object(40, 2700, 1550, 0, object_targetable);
    for (i32 row = 90; row <= 110; ++row) cell_at(row, 45) |= cell_wall;
    // A negative reference, minus the object index minus 1, names a map object instead of a unit
    // as the target.
    const i32 reference = -(object + 1);
    EXPECT_EQ(unit_line_of_fire(archer, 97, 50, reference), 0);
    // Moving the picture left to x 2560 puts it over the point where the line meets the wall, and
    // the same shot now succeeds.
    map_objects[object].x = 2560;  // the picture now rises over that wall
    EXPECT_EQ(unit_line_of_fire(archer, 97, 50, reference), 1);
    EXPECT_EQ(archer->dest_col, 45) << "the shot goes to the wall cell";
    // Target reference 7, a unit, gets no such allowance: the wall blocks it.
    EXPECT_EQ(unit_line_of_fire(archer, 97, 50, 7), 0) << "a wall stops a shot at a unit";
}

TEST_F(Thinking, FindingAnEnemyOnSight) {
    unit* hunter = human(10, 100, 80);
    hunter->level = 3;
    group* pack = band(own, 10, 1, 0x02, hostility_on_sight | 0x04);
    unit* strong = human(20, 100, 82);
    strong->level = 7;  // more than twice the hunter's level
    unit* distant = human(21, 100, 95);  // 15 columns: 870 pixels away
    unit* fair = human(22, 104, 84);
    fair->level = 6;
    band(enemy, 20, 3, 0x04);
    // The strong enemy (level 7, more than twice 3) and the distant one (15 columns off) are both
    // passed over; the fair one (level 6, no more than twice 3) is taken.
    EXPECT_EQ(unit_find_enemy(pack, hunter), 1);
    EXPECT_EQ(hunter->target, id_of(fair));
    EXPECT_EQ(hunter->mode, order_attack);
    // The path is reset so that its entry 1 holds path_end.
    EXPECT_EQ(hunter->path[1], path_end);
    (void)strong;
    (void)distant;

    // Already attacking someone: no new search.
    attacking(hunter, strong);
    EXPECT_EQ(unit_find_enemy(pack, hunter), 0);
    EXPECT_EQ(hunter->target, id_of(strong));

    // A band that belongs to a faction it attacks never takes itself, nor a
    // band mate, for the enemy.
    hunter->mode = 0;
    hunter->target = 0;
    human(11, 100, 81);
    // The band now has two members and attacks the same faction bits it belongs to; with the enemy
    // band moved to another location only its own members are left, and neither is taken.
    pack = band(own, 10, 2, 0x04, hostility_on_sight | 0x04);
    groups[enemy].location_id = here + 1;
    EXPECT_EQ(unit_find_enemy(pack, hunter), 0);
    EXPECT_EQ(hunter->target, 0);

    // A band that names no faction finds nobody.
    groups[enemy].location_id = here;
    // Keeping only the on-sight bit, with no faction bits, leaves the band nobody to hunt.
    pack->hostility = hostility_on_sight;
    EXPECT_EQ(unit_find_enemy(pack, hunter), 0);
}

TEST_F(Thinking, AdjacentAttackersAreAnsweredBeforeTheDeclaredEnemy) {
    unit* u = human(10, 100, 80);
    group* mine = band(own, 10, 1, 0x02, 0x04);
    mine->enemy_group = enemy;
    i32 r = 0, c = 0;
    // All three are first created on (0, 0); clearing the map's first cell drops those marks
    // before each is put on a neighbour cell of the unit.
    unit* declared = human(20, 0, 0);
    unit* other_declared = human(21, 0, 0);
    unit* attacker = human(30, 0, 0);
    cell_map[0] = 0;
    step_dir(&r, &c, 100, 80, dir_north_west);
    test_support::put_on(declared, r, c, dir_east);
    step_dir(&r, &c, 100, 80, dir_east);
    test_support::put_on(other_declared, r, c, dir_west);
    step_dir(&r, &c, 100, 80, dir_south);
    test_support::put_on(attacker, r, c, dir_north);
    band(enemy, 20, 2, 0x04, 0x02)->alarm = 1;
    // The attacker belongs to a third band, which is not the declared enemy.
    band(3, 30, 1, 0x08, 0x02);

    attacking(attacker, u);
    EXPECT_EQ(unit_engage_adjacent(u), id_of(attacker));
    EXPECT_EQ(u->target, id_of(attacker));
    EXPECT_EQ(u->mode, unit_mode_attack);
    // Answering an attacker sets the attack mode and heads for the attacker's cell.
    EXPECT_EQ(u->dest_row, attacker->row);

    // Without it, the later of two members of the declared enemy.
    attacker->mode = 0;
    EXPECT_EQ(unit_engage_adjacent(u), id_of(other_declared));
    // An enemy band that is calm is left alone.
    groups[enemy].alarm = 0;
    // Both declared enemies are still adjacent, but a calm enemy band yields no one.
    EXPECT_EQ(unit_engage_adjacent(u), 0);
}

// Whichever neighbour the attacker stands on, it is answered before the
// members of the declared enemy on every other neighbour, earlier or later
// in direction order.
TEST_F(Thinking, AnAdjacentAttackerIsAnsweredFromAnySide) {
    for (i32 side = 0; side < direction_count; ++side) {
        SCOPED_TRACE(side);
        SetUp();
        unit* u = human(10, 100, 80);
        band(own, 10, 1, 0x02, 0x04)->enemy_group = enemy;
        unit* attacker = nullptr;
        // Counts the declared enemies placed so far, which gives each a unit index from 20 on and
        // the final band size.
        i32 declared = 0;
        for (i32 dir = 0; dir < direction_count; ++dir) {
            i32 r = 0, c = 0;
            ASSERT_TRUE(step_dir(&r, &c, 100, 80, dir));
            unit* other = dir == side ? (attacker = human(30, 0, 0)) : human(20 + declared++, 0, 0);
            // Each new unit starts on (0, 0); that mark is released before it is put on its
            // neighbour cell.
            cell_release_occupant(0, 0, id_of(other));
            test_support::put_on(other, r, c, (dir + 4) % direction_count);
        }
        band(enemy, 20, declared, 0x04, 0x02)->alarm = 1;
        band(3, 30, 1, 0x08, 0x02);
        attacking(attacker, u);
        EXPECT_EQ(unit_engage_adjacent(u), id_of(attacker));
        EXPECT_EQ(u->target, id_of(attacker));
    }
}

TEST_F(Thinking, KeepingToAWeapon) {
    struct keeper {
        const char* what;
        i8 choice;
        u8 flags;
        bool target_in_line;
        bool shoots, walks;
    } cases[] = {
        {"free to choose: shoots", 1, 0, true, true, false},
        {"keeps to melee: never shoots", 0, unit_flag_keep_weapon, true, false, true},
        {"keeps to ranged: stops instead of walking", 1, unit_flag_keep_weapon, false, false, false},
        {"free, no line of fire: walks", 1, 0, false, false, true},
        {"holds its position: stays", 1, unit_flag_hold_position, false, false, false},
    };
    for (const keeper& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* archer = human(10, 100, 40);
        // The target five columns east is within the bow's range.
        arm_with_bow(archer);
        archer->weapon_choice = c.choice;
        archer->flags |= c.flags;
        unit* target = human(20, 100, 45);
        band(own, 10, 1, 0x02, 0x04)->alarm = 1;
        groups[own].enemy_group = enemy;
        band(enemy, 20, 1, 0x04);
        if (!c.target_in_line)
            for (i32 row = 90; row <= 110; ++row) cell_at(row, 43) |= cell_wall;
        attacking(archer, target);
        // unit_replan works on a unit flagged with mode_replan and must clear the flag.
        archer->mode |= mode_replan;
        unit_replan(archer);
        EXPECT_EQ(archer->action == action_shoot_bow, c.shoots);
        EXPECT_EQ(is_movement_action(archer->action), c.walks);
        EXPECT_EQ(archer->mode & mode_replan, 0);
    }
}

TEST_F(Thinking, AFleeTakesAFreeCellFarOffOrStops) {
    unit* u = human(10, 100, 80);
    band(own, 10, 1, 0x02);
    u->mode = order_flee;
    random_seed = 3;
    // The flee direction is the first draw modulo 4; the seed is restored so unit_replan makes the
    // same draw.
    const i32 side = random_next() % 4;
    random_seed = 3;
    unit_replan(u);
    ASSERT_TRUE(is_movement_action(u->action));
    // From (100, 80), the goals lie 54 rows up or down (rows 46 and 154) or 22 columns left or
    // right (columns 58 and 102); -1 marks the coordinate not checked.
    const i32 goal_row[] = {46, 154, -1, -1}, goal_col[] = {-1, -1, 58, 102};
    if (goal_row[side] >= 0) EXPECT_EQ(u->dest_row, goal_row[side]);
    else EXPECT_EQ(u->dest_col, goal_col[side]);
    EXPECT_EQ(order_of(u), unit_mode_flee);

    // Every scanned cell taken, on every side: the unit stops.
    for (i32 col = 69; col <= 90; ++col) cell_at(46, col) |= cell_blocked, cell_at(154, col) |= cell_blocked;
    for (i32 row = 73; row <= 126; ++row) cell_at(row, 58) |= cell_blocked, cell_at(row, 102) |= cell_blocked;
    for (u32 seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        // The unit is put back on (100, 80) each round, with its old cell released first.
        cell_release_occupant(u->row, u->col, id_of(u));
        test_support::put_on(u, 100, 80, dir_east);
        u->mode = order_flee;
        u->action = action_stand;
        random_seed = seed;
        unit_replan(u);
        EXPECT_EQ(order_of(u), unit_mode_idle);
        EXPECT_EQ(u->action, action_stand);
    }
}

TEST_F(Thinking, ATalkOrderWalksAndCallsUntilNearThenOpens) {
    // Sounds are recorded at the partner's cell, 20 columns from the hero.
    test_support::sound_recorder sounds(100, 80);
    unit* hero_unit = human(0, 100, 60);
    hero_unit->body_type = 2;
    unit* partner = human(30, 100, 80);
    partner->person_id = 12;
    band(0, 0, 1, side_player);
    band(3, 30, 1, 0x02);
    hero_unit->mode = order_talk;
    hero_unit->target = id_of(partner);
    unit_replan(hero_unit);
    EXPECT_EQ(partner->mode, unit_mode_listen);
    // The partner is made to listen and wait 100.
    EXPECT_EQ(partner->wait_timer, 100);
    EXPECT_EQ(order_of(hero_unit), unit_mode_talk);
    EXPECT_TRUE(is_movement_action(hero_unit->action));
    std::vector<i32> calls;
    // Only sound ids of 1200 and above count as calls here.
    for (i32 id : sounds.played())
        if (id >= 1200) calls.push_back(id);
    ASSERT_EQ(calls.size(), 1u) << "one call, in the caller's voice, for a partner standing";
    EXPECT_GE(calls[0], 1208);
    EXPECT_LE(calls[0], 1209);

    // On the last locations the conversation opens at any distance.
    for (i32 location : {97, 99}) {
        SCOPED_TRACE(location);
        current_location = location;
        cell_release_occupant(hero_unit->row, hero_unit->col, id_of(hero_unit));
        test_support::put_on(hero_unit, 100, 60, dir_east);
        hero_unit->action = action_stand;
        hero_unit->mode = order_talk;
        hero_unit->target = id_of(partner);
        unit_replan(hero_unit);
        EXPECT_EQ(order_of(hero_unit), unit_mode_idle) << "the talk is over: the unit stands";
        EXPECT_EQ(hero_unit->action, action_stand);
    }
}

// Four waypoints: a day point, a night point, a point for any time and a
// practice point; weights 1, 2, 4 and 8. The unit stands anew at (100, 80).
unit* patroller(u8 sides) {
    // Unit 10's old cell mark (id 11) is released so repeated calls in one test do not leave stale
    // marks.
    cell_release_occupant(units[10].row, units[10].col, 11);
    unit* u = human(10, 100, 80);
    u->flags = 0;  // weapons away: nothing to put away first
    // The unit's waypoint list names the band's points 0 to 3 and ends with -1.
    u->waypoints[0] = 0, u->waypoints[1] = 1, u->waypoints[2] = 2, u->waypoints[3] = 3, u->waypoints[4] = -1;
    group* g = band(own, 10, 1, sides);
    // The high nibble of the last byte is the weight, the low nibble the stay; the rows 60, 62, 64
    // and 66 tell the points apart in the checks.
    g->points[0] = {0x18, 60, 40, 0x12};  // day, no facing, stay 2
    g->points[1] = {0x28, 62, 40, 0x22};  // night
    g->points[2] = {0x08, 64, 40, 0x42};  // any time
    g->points[3] = {0x78, 66, 40, 0x82};  // practice (by day)
    // The home area covers the whole map here, so it filters no point.
    g->home_row_min = 0, g->home_row_max = 255, g->home_col_max = 159;
    return u;
}

TEST_F(Thinking, IdleThinkingOnPatrolPointsByDayAndByNight) {
    struct hour {
        const char* what;
        i32 is_night;
        u8 sides;
        std::set<i32> allowed;  // rows of the points that may be chosen
    } cases[] = {
        {"by day", 0, 0x02, {60, 64, 66}},
        {"at night", 1, 0x02, {62, 64}},
        {"defenders by day without a commander", 0, side_village_defenders, {60, 64}},
    };
    for (const hour& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<i32> seen;
        night = c.is_night;
        for (u32 seed = 1; seed <= 100; ++seed) {
            unit* u = patroller(c.sides);
            random_seed = seed;
            ASSERT_EQ(unit_idle_think(&groups[own], u), 1);
            seen.insert(u->dest_row);
            EXPECT_TRUE(c.allowed.count(u->dest_row)) << "row " << int(u->dest_row);
            // The first waypoint slot now holds the index of the chosen point.
            const group_point& point = groups[own].points[u->waypoints[0]];
            EXPECT_EQ(point.row, u->dest_row) << "the chosen point becomes the current one";
            const bool training = point_type(point) == point_practice_day;
            EXPECT_EQ(order_of(u), training ? unit_mode_train : unit_mode_patrol);
            // A practice point gives a wait from 60 to 239; any other point 15 to 18.
            if (training) EXPECT_TRUE(u->wait_timer >= 60 && u->wait_timer < 240);
            else EXPECT_TRUE(u->wait_timer >= 15 && u->wait_timer < 19);
        }
        // A hundred seeds must reach every allowed point, not only stay inside the allowed set.
        EXPECT_EQ(seen, c.allowed) << "every point that applies is chosen for some seed";
    }
}

TEST_F(Thinking, TheWaypointDrawFollowsTheWeights) {
    // By day: the day point (weight 1), the any-time point (4) and the
    // practice point (8) apply; a draw r below 13 picks the first whose
    // running sum exceeds it, then the stay is drawn.
    for (u32 seed : {5u, 6u, 7u, 1234u}) {
        SCOPED_TRACE(seed);
        unit* u = patroller(0x02);
        random_seed = seed;
        const i32 r = random_next() % 13;
        // By day the weights add up to 1 + 4 + 8 = 13; for example r = 3 is not below 1 but below
        // 5, so the any-time point at row 64 is chosen.
        const i32 expected_row = r < 1 ? 60 : r < 5 ? 64 : 66;
        // The stay comes from the next draw: 60 plus a draw modulo 180 for practice, otherwise 15
        // plus a draw modulo 4.
        const i32 stay = expected_row == 66 ? 60 + random_next() % 180 : 15 + random_next() % 4;
        random_seed = seed;
        unit_patrol_next(u);
        EXPECT_EQ(u->dest_row, expected_row);
        EXPECT_EQ(u->wait_timer, stay);
    }
}

TEST_F(Thinking, WaypointsThatAllWeighNothingGoToTheFirstThatApplies) {
    for (u32 seed = 1; seed <= 5; ++seed) {
        unit* u = patroller(0x02);
        // Masking off the high nibbles sets every weight to zero while keeping the stays.
        for (i32 k = 0; k < 4; ++k) groups[own].points[k].weight_stay &= 0x0F;
        random_seed = seed;
        ASSERT_EQ(unit_patrol_next(u), 1);
        EXPECT_EQ(u->dest_row, 60) << "the day point, first in the list";
    }
}

TEST_F(Thinking, AUnitWhoseEveryWaypointIsFilteredDoesNothing) {
    night = 1;
    unit* u = patroller(0x02);
    // At night the day point does not apply, so cutting the list to it leaves no point to choose.
    u->waypoints[1] = -1;  // only the day point is left
    EXPECT_EQ(unit_idle_think(&groups[own], u), 0);
    EXPECT_EQ(u->action, action_stand);
    // The destination stays on the unit's own row, 100.
    EXPECT_EQ(u->dest_row, 100);
}

TEST_F(Thinking, AWanderingBandPausesOrWandersAtHome) {
    for (u32 seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        cell_release_occupant(units[10].row, units[10].col, 11);
        unit* u = human(10, 100, 80);
        // A first waypoint of -1 means no points at all, so the band's wandering takes over.
        u->waypoints[0] = -1;
        u->flags = 0;
        u->action = action_stand_sheathed;
        group* g = band(own, 10, 1, 0x02 | side_wanders);
        g->home_row_min = 90, g->home_row_max = 110, g->home_col_min = 70, g->home_col_max = 90;
        random_seed = seed;
        // An even first draw means a pause of 10 plus the next draw modulo 20; otherwise the unit
        // moves to a spot strictly inside the home box.
        const bool pauses = random_next() % 2 == 0;
        const i32 pause = 10 + random_next() % 20;
        random_seed = seed;
        EXPECT_EQ(unit_idle_think(g, u), 1);
        if (pauses) {
            EXPECT_EQ(order_of(u), unit_mode_pause);
            EXPECT_EQ(u->wait_timer, pause);
        } else {
            EXPECT_EQ(order_of(u), unit_mode_move);
            EXPECT_TRUE(u->dest_row > 90 && u->dest_row < 110 && u->dest_col > 70 && u->dest_col < 90);
        }
    }
}

TEST_F(Thinking, AnAlarmedBandArmsThenAttacks) {
    unit* guard = human(10, 100, 80);
    guard->flags = 0;
    guard->action = action_stand_sheathed;
    // The sword is only in the bag, so arming means moving it to the main hand.
    guard->bag[0] = new_item(category_melee, sword);
    group* g = band(own, 10, 1, 0x02, 0x04);
    g->alarm = 1;
    g->enemy_group = enemy;
    // The first idle think only arms the guard and sets the drawn stance; the attack order comes
    // on the second call.
    EXPECT_EQ(unit_idle_think(g, guard), 1);
    EXPECT_NE(guard->equipment[slot_main_hand], 0);
    EXPECT_TRUE(guard->flags & unit_flag_weapons_drawn);
    EXPECT_TRUE(guard->action == action_stand || guard->action == action_fidget) << "stands in the new stance";
    EXPECT_EQ(unit_idle_think(g, guard), 1);
    EXPECT_EQ(guard->mode, order_attack);

    // Calm again: a human of another band puts its weapons away.
    g->alarm = 0;
    guard->mode = 0;
    EXPECT_EQ(unit_idle_think(g, guard), 1);
    EXPECT_FALSE(guard->flags & unit_flag_weapons_drawn);
    EXPECT_EQ(guard->action, action_stand_sheathed);
}

TEST_F(Thinking, TheNearestEnemyBandOfThePlayer) {
    human(0, 100, 80);
    band(0, 0, 1, side_player);
    // This band is hostile but too far off to be found.
    human(20, 100, 100);                      // 20 columns off: outside the window
    band(enemy, 20, 1, 0x02, side_player);
    human(30, 130, 90);                       // 30 rows, 10 columns off
    band(3, 30, 1, 0x02, side_player);
    human(40, 101, 81);                       // next to the hero, but not hostile
    band(4, 40, 1, 0x02, 0x04);
    // Band 3, 30 rows and 10 columns off, is the only hostile band in reach; band 4 is adjacent
    // but not hostile to the player.
    EXPECT_EQ(ai_find_nearest_enemy_group(player_group), &groups[3]);
    // With band 3 at another location, nothing hostile is left in reach.
    groups[3].location_id = here + 1;
    EXPECT_EQ(ai_find_nearest_enemy_group(player_group), nullptr);
}

}  // namespace

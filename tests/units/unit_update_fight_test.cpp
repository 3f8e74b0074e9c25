// The unit update's fights: blows with their delay and hit frames, the parry
// stance, a chase after a target that stepped away, what a blow that landed
// does, a human's shot with its ammunition, and a creature rising.
#include "units/unit_update.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/random.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "support/unit_update_fixture.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/movement.h"
#include "units/unit_update_actions.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::place_group;
using test_support::standing_creature;
using test_support::standing_human;

// The enemy's group; fighter_with_enemy puts it at another location.
constexpr i32 enemy_group = 3;
// An item type id passed to new_ammunition as arrows.
constexpr i32 type_arrows = 202;

class UnitUpdateFight : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_update_world(); }

    // A fighter of the hero's group on the location and its enemy east of
    // it. The enemy's group stands elsewhere, so it is not updated and its
    // draws do not mix with the fighter's.
    unit* fighter_with_enemy(unit** enemy_out, i32 enemy_col = 61) {
        // Unit index 0 of group 0 stands at row 40, column 60 facing east; by default the enemy is
        // at column 61, the next cell.
        unit* u = standing_human(0, 40, 60, dir_east);
        place_group(0, 0, 1);
        unit* enemy = standing_human(1, 40, enemy_col, dir_west);
        place_group(enemy_group, 1, 1, test_support::update_location + 1);
        u->mode = unit_mode_attack;
        // target holds the enemy's id, not its index, and the destination is the enemy's cell.
        u->target = static_cast<i16>(unit_id_of(enemy));
        u->dest_row = enemy->row;
        u->dest_col = enemy->col;
        *enemy_out = enemy;
        return u;
    }

    static u16 bow() {
        // The first type whose form is a bow, made into a new ranged item; 0 if no type has that
        // form.
        for (i32 type = 0; type < item_type_count; ++type)
            if (item_types[type].form == form_bow) return test_support::new_item(category_ranged, type);
        return 0;
    }
};

TEST_F(UnitUpdateFight, ABlowRollsAtItsHitFramesAndNowhereElse) {
    struct blow {
        const char* what;
        bool creature;
        i8 body_type;
        i32 action, frames;
        std::vector<i32> hit_frames;
    } cases[] = {
        {"single blow", false, 0, action_blow, 6, {5}},
        {"two-handed blow", false, 0, action_two_handed_blow, 8, {7}},
        {"double blow, both hands", false, 0, action_double_blow, 10, {5, 9}},
        {"a blow too short for its hit frame", false, 0, action_blow, 5, {}},
        {"creature", true, 0, action_attack, 6, {5}},
        {"creature of a quick set", true, 20, action_attack, 6, {4}},
    };
    for (const blow& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The set's frame count serves the creature cases; human cases set their own frame counts
        // below.
        test_support::creature_set_fixture set(c.body_type, c.frames);
        unit* enemy = nullptr;
        unit* u = fighter_with_enemy(&enemy);
        if (c.creature) {
            u->kind = 'A';
            u->body_type = c.body_type;
        } else {
            test_support::set_human_frames(c.action, c.frames);
        }
        unit_set_action(u, c.action);
        // No delay, so the blow's first frame comes on the next tick.
        u->step_time = 0;
        std::vector<i32> rolled_at;
        // A draw from random_seed during a tick counts as the hit roll, at the frame the tick
        // ended on: six frames put the hit at 5, eight at 7, ten at 5 and 9, five frames never
        // reach 5, and body type 20 hits at 4.
        for (i32 tick = 0; tick < 20; ++tick) {
            const u32 seed = random_seed;
            const i32 frame = u->frame;
            test_support::run_update_ticks(1);
            // A frame that did not advance means the blow restarted, which ends the trace.
            if (u->frame <= frame) break;  // the next blow began
            // The roll, and what the hit then draws, happen at the hit frames only.
            if (test_support::draws_between(seed, random_seed) > 0) rolled_at.push_back(u->frame);
        }
        EXPECT_EQ(rolled_at, c.hit_frames);
    }
}

TEST_F(UnitUpdateFight, TheParryStanceThatFollowsABlowStrikesNothing) {
    // Face to face with a well-balanced fighter, the next blow is most often
    // the parry stance; starting it draws for the stance and for the delay,
    // and its first frame is no hit frame.
    i32 parries = 0;
    // Eight seeds vary the choice made after the blow; at least one must give the parry stance.
    for (u32 seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        unit* enemy = nullptr;
        unit* u = fighter_with_enemy(&enemy);
        u->balance = 7;
        unit_set_action(u, action_blow);
        u->step_time = 0;
        for (i32 k = 0; k < 5; ++k) test_support::run_update_ticks(1);
        // Frame 5 is the blow's hit frame, so its roll has already been drawn before the seed is
        // set.
        ASSERT_EQ(u->frame, 5);
        random_seed = seed;
        // The tick leaving the blow draws exactly twice, and only then is the action checked.
        test_support::run_update_ticks(1);
        EXPECT_EQ(test_support::draws_between(seed, random_seed), 2);
        if (u->action != action_parry) continue;
        ++parries;
        EXPECT_EQ(u->frame, 0);
        // The stance plays out after its delay without a roll, to the start
        // of the next blow.
        for (i32 tick = 0; tick < 12; ++tick) {
            const u32 before = random_seed;
            const i32 frame = u->frame;
            test_support::run_update_ticks(1);
            // A falling frame marks the next blow starting; until then the stance must not touch
            // random_seed.
            if (u->frame < frame) break;
            EXPECT_EQ(random_seed, before) << "frame " << int(u->frame);
            EXPECT_EQ(u->action, action_parry);
        }
    }
    EXPECT_GT(parries, 0);
}

TEST_F(UnitUpdateFight, TheBlowDelayRunsOutFirst) {
    struct delay {
        const char* what;
        i8 step_time;
        i32 still_ticks;
    } cases[] = {
        {"three ticks of delay", 3, 3},
        {"no delay", 0, 0},
        // A delay below 0 (a creature's quick walk leaves one, a blow's
        // own step time is one) runs out at once instead of counting down
        // through the whole byte.
        {"a negative delay", -5, 0},
    };
    for (const delay& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* enemy = nullptr;
        unit* u = fighter_with_enemy(&enemy);
        unit_set_action(u, action_blow);
        u->step_time = c.step_time;
        i32 still = 0;
        // Counts ticks that end still at frame 0; the cap of 300 exceeds a full wrap of the byte,
        // so a delay counted down from -5 would show as a large count rather than hang.
        while (u->frame == 0 && still < 300) {
            test_support::run_update_ticks(1);
            if (u->frame == 0) ++still;
        }
        EXPECT_EQ(still, c.still_ticks);
        // Whatever its start, the delay is spent, at 0 or below, once the frame moves on.
        EXPECT_LE(u->step_time, 0);
    }
}

TEST_F(UnitUpdateFight, ATargetThatSteppedAwayIsChasedUnlessTheUnitHoldsItsPosition) {
    struct chase {
        const char* what;
        bool holds, target_dying;
        bool chases;
    } cases[] = {
        {"the fighter follows", false, false, true},
        {"holding its position it stops", true, false, false},
        {"a dying target is not followed", false, true, false},
    };
    for (const chase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* enemy = nullptr;
        unit* u = fighter_with_enemy(&enemy);
        // unit_flag_hold_position keeps the fighter in place when its target leaves.
        if (c.holds) u->flags |= unit_flag_hold_position;
        unit_set_action(u, action_blow);
        u->step_time = 0;
        // The enemy moves four columns away before the blow's tick runs.
        test_support::move_unit_to(enemy, 40, 64);
        if (c.target_dying) unit_die(enemy);
        // One tick decides: a chaser walks or runs toward column 64 and keeps its target and
        // attack mode; otherwise the target is cleared and the unit stands idle.
        test_support::run_update_ticks(1);
        if (c.chases) {
            EXPECT_TRUE(is_movement_action(u->action)) << int(u->action);
            EXPECT_EQ(u->dest_col, 64);
            EXPECT_EQ(u->target, unit_id_of(enemy));
            EXPECT_EQ(u->mode & mode_low_nibble, unit_mode_attack);
        } else {
            EXPECT_TRUE(is_standing_action(u->action)) << int(u->action);
            EXPECT_EQ(u->target, 0);
            EXPECT_EQ(u->mode & mode_low_nibble, unit_mode_idle);
        }
    }
}

TEST_F(UnitUpdateFight, ABlowTurnsTheFighterTowardItsTargetFirst) {
    unit* enemy = nullptr;
    unit* u = fighter_with_enemy(&enemy);
    unit_set_action(u, action_blow);
    u->step_time = 0;
    u->facing = dir_west;
    // During the turn frame 0 holds; the blow itself only starts on the fifth tick.
    test_support::run_update_ticks(4);
    EXPECT_EQ(u->facing, dir_east) << "four steps round, one a tick";
    EXPECT_EQ(u->frame, 0);
    test_support::run_update_ticks(1);
    EXPECT_EQ(u->frame, 1);
}

TEST_F(UnitUpdateFight, WhatABlowThatLandedDoes) {
    struct landed {
        const char* what;
        u8 attacker_kind;
        i32 result;
        bool victim_dies, victim_hurt, attacker_flees;
        i32 reputation;
    } cases[] = {
        {"a kill", 0, 1, true, false, false, 30},
        {"a wound", 0, 0, false, true, false, 0},
        {"a light wound", 0, -1, false, false, false, 0},
        {"dodged", 0, -2, false, false, false, 0},
        {"a kill by 'I'", 'I', 1, true, false, false, 30},
        {"'I' wounds and gives up", 'I', 0, false, true, true, 0},
        {"'I' is parried and gives up", 'I', -2, false, false, true, 0},
    };
    for (const landed& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* victim = nullptr;
        unit* u = fighter_with_enemy(&victim);
        victim->person_id = 8;  // a kill of this person raises the hero's reputation by 30
        if (c.attacker_kind) u->kind = c.attacker_kind;
        unit_set_action(u, action_blow);
        // Result 1 kills, 0 wounds into action_hurt, -1 and -2 leave the victim as it was; an 'I'
        // attacker that does not kill drops its target and takes order_flee, while others keep
        // attacking.
        melee_hit_outcome(u, victim, 40, c.result, 0);
        EXPECT_EQ(unit_is_able(victim) == 0, c.victim_dies);
        EXPECT_EQ(victim->action == action_hurt, c.victim_hurt);
        // reputation is expected to stay 0 unless person 8 is killed.
        EXPECT_EQ(reputation, c.reputation);
        if (c.attacker_flees) {
            EXPECT_EQ(u->target, 0);
            EXPECT_EQ(u->mode, order_flee);
        } else {
            EXPECT_EQ(u->target, unit_id_of(victim));
            EXPECT_EQ(u->mode, unit_mode_attack);
        }
    }
}

TEST_F(UnitUpdateFight, AHumansShotLeavesAtItsFrameAndUsesOnePiece) {
    struct shot {
        const char* what;
        u32 pieces;
        bool with_target;
    } cases[] = {
        {"a full stack", 3, true},
        {"the last piece", 1, true},
        {"a stack claiming none", 0, true},
        {"a shot without a target", 3, false},
    };
    for (const shot& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        unit* enemy = nullptr;
        unit* u = fighter_with_enemy(&enemy, 66);
        if (!c.with_target) u->target = 0;
        test_support::set_human_frames(action_shoot_bow, 8);
        u->equipment[slot_ranged] = bow();
        const u16 stack = test_support::new_ammunition(type_arrows, c.pieces);
        u->ammo = stack;
        // Facing north, the unit has to turn twice to face east before the shot goes on.
        u->facing = dir_north;
        unit_start_shot(u);
        ASSERT_EQ(u->action, action_shoot_bow);
        i32 launched_from_frame = -1, turns = 0;
        // Until the shot's last frame has played.
        for (i32 tick = 0; tick < 20 && u->action == action_shoot_bow && u->mode != order_attack; ++tick) {
            const i32 frame = u->frame, facing = u->facing;
            test_support::run_update_ticks(1);
            if (u->facing != facing) ++turns;
            // Either a new ammo slot or a changed count marks the launch; the frame before that
            // tick is kept, expected 2 of 8.
            if (u->ammo != stack || item_count_of(&items[stack]) != c.pieces) {
                if (launched_from_frame < 0) launched_from_frame = frame;
            }
        }
        EXPECT_EQ(turns, 2) << "north to east, before the shot goes on";
        EXPECT_EQ(launched_from_frame, 2) << "six frames before the end of eight";
        // With more than one piece the same stack loses one; with one, or a stack claiming 0, the
        // ammo slot is cleared and the stack's item freed.
        if (c.pieces > 1) {
            EXPECT_EQ(u->ammo, stack);
            EXPECT_EQ(item_count_of(&items[stack]), c.pieces - 1);
        } else {
            EXPECT_EQ(u->ammo, 0) << "the spent stack is replaced";
            EXPECT_TRUE(item_is_free(&items[stack]));
        }
        // With a target the shot restarts under order_attack; without one the unit stands with
        // mode 0.
        if (c.with_target) {
            EXPECT_EQ(u->mode, order_attack) << "it shoots again";
            EXPECT_EQ(u->action, action_shoot_bow);
        } else {
            EXPECT_TRUE(is_standing_action(u->action));
            EXPECT_EQ(u->mode, 0);
        }
    }
}

TEST_F(UnitUpdateFight, ADormantCreatureRisesWithTheSoundOfItsLetter) {
    test_support::sound_recorder sounds(40, 60);
    test_support::creature_set_fixture set(1, 5);
    unit* u = standing_creature(0, 'F', 1);
    place_group(enemy_group, 0, 1);
    u->mode = unit_mode_attack;
    unit_set_action(u, action_rise);
    // Ten ticks leave the rise at frame 0: the creature stays dormant until something advances its
    // animation.
    test_support::run_update_ticks(10);
    EXPECT_EQ(u->action, action_rise) << "dormant at frame 0";
    EXPECT_EQ(u->frame, 0);
    sounds.clear();

    unit_anim_step(u);  // woken
    test_support::run_update_ticks(1);
    // The rise sound is 41 + 6 * (letter - 62): for 'F', 70 - 62 = 8, so 41 + 48 = 89.
    EXPECT_EQ(sounds.played(), (std::vector<i32>{41 + 6 * ('F' - 62)}));
    // Three more ticks finish the rise into standing with mode 0.
    test_support::run_update_ticks(3);
    EXPECT_EQ(u->action, action_stand);
    EXPECT_EQ(u->mode, 0);
}

TEST_F(UnitUpdateFight, CreaturesSAndXTurnToShootThenStop) {
    for (const u8 letter : {u8{'S'}, u8{'X'}}) {
        SCOPED_TRACE(letter);
        SetUp();
        test_support::creature_set_fixture set(2, 10);
        unit* u = standing_creature(0, letter, 2);
        place_group(enemy_group, 0, 1);
        unit* victim = standing_human(1, 40, 66, dir_west);
        // The victim's group is at another location, so only the shooter updates.
        place_group(0, 1, 1, test_support::update_location + 1);
        u->mode = unit_mode_attack;
        u->target = static_cast<i16>(unit_id_of(victim));
        u->dest_row = 40;
        u->dest_col = 66;
        u->facing = dir_west;
        // step_time is cleared after unit_start_shot so no delay overlaps the turn.
        unit_start_shot(u);
        u->step_time = 0;
        // Four ticks turn west to east with frame 0 held; ten more end the shot, and unlike a
        // human's shot these creatures stand and drop the target instead of shooting again.
        test_support::run_update_ticks(4);
        EXPECT_EQ(u->facing, dir_east);
        EXPECT_EQ(u->frame, 0);
        test_support::run_update_ticks(10);
        EXPECT_EQ(u->action, action_stand);
        EXPECT_EQ(u->target, 0);
    }
}

}  // namespace

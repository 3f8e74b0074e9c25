// The unit update's hurt and dying: the dead leave the cell map, humans end
// lying in one of three ways, a body removed at its death never wipes the
// unit that took its cell, the hero's charisma pays for the party's dead, and
// skeletons with revivals left rise again.
#include "units/unit_update.h"

#include <gtest/gtest.h>

#include "support/animation_fixture.h"
#include "support/unit_update_fixture.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

using test_support::cells_holding;
using test_support::place_group;
using test_support::run_update_ticks;
using test_support::standing_creature;
using test_support::standing_human;

class UnitUpdateDeath : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_update_world(); }
};

TEST_F(UnitUpdateDeath, AHumanDiesAtTheSecondToLastFrameAndLiesDeadTheWayItFell) {
    struct fall {
        i32 dying, lying;
    } cases[] = {{action_dying, action_dead}, {action_dying_second, action_dead_second},
                 {action_dying_third, action_dead_third}};
    for (const fall& c : cases) {
        SCOPED_TRACE(c.dying);
        // gtest runs SetUp once per test, so each case resets the world itself.
        SetUp();
        unit* u = standing_human(1, 40, 60, dir_east);
        // A one-unit group for index 1, so run_update_ticks reaches the unit.
        place_group(3, 1, 1);
        u->health = 0;
        u->mode = 0;
        unit_set_action(u, c.dying);
        // Four ticks into the fall the unit still holds its cell and lacks the removed bit; the
        // fifth frees the cell and sets the bit while the dying action stays, and only the sixth
        // turns it into the matching lying action, which then lasts.
        run_update_ticks(4);
        EXPECT_EQ(cells_holding(u), 1) << "still falling";
        EXPECT_EQ(u->kind & kind_removed, 0);
        run_update_ticks(1);
        EXPECT_EQ(cells_holding(u), 0) << "dead at the second-to-last frame";
        EXPECT_NE(u->kind & kind_removed, 0);
        EXPECT_EQ(u->action, c.dying);
        run_update_ticks(1);
        EXPECT_EQ(u->action, c.lying);
        run_update_ticks(20);
        EXPECT_EQ(u->action, c.lying);
        EXPECT_EQ(cells_holding(u), 0);
    }
}

TEST_F(UnitUpdateDeath, ABodyRemovedAtItsDeathNeverWipesTheUnitThatTookItsCell) {
    // Six-frame animations for the no-body type, whose unit leaves its cell the moment unit_die
    // runs.
    test_support::creature_set_fixture set(body_type_no_body, 6);
    unit* creature = standing_creature(1, 'A', body_type_no_body, 40, 60);
    place_group(3, 1, 1);
    unit* walker = standing_human(0, 40, 61, dir_west);
    place_group(0, 0, 1);
    unit_die(creature);
    ASSERT_EQ(cell_occupant_id(cell_at(40, 60)), 0) << "gone at once";
    // The walker takes the freed cell before the creature's remaining dying frames play; the later
    // update must leave the new occupant's cell entry alone.
    ASSERT_EQ(unit_move_to(walker, 40, 60, unit_mode_move), 1);
    ASSERT_EQ(cell_occupant_id(cell_at(40, 60)), unit_id_of(walker));
    run_update_ticks(20);
    EXPECT_EQ(creature->action, action_dying) << "the creature stays on its last frame";
    EXPECT_EQ(cell_occupant_id(cell_at(40, 60)), unit_id_of(walker));
    EXPECT_EQ(cells_holding(walker), 1);
    EXPECT_EQ(walker->col, 60);
}

TEST_F(UnitUpdateDeath, EveryDeathInTheHerosPartyCostsTheHeroTwentyCharismaOnce) {
    struct loss {
        const char* what;
        bool member, creature;
        u8 charisma;
        u8 expected;
    } cases[] = {
        {"a member", true, false, 50, 30},
        {"not below 0", true, false, 10, 0},
        {"someone else's member", false, false, 50, 50},
        // A creature whose dying animation has one frame keeps dying on
        // screen: its death counts once all the same.
        {"a one-frame creature of the party", true, true, 50, 30},
    };
    for (const loss& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Body type 1 gets one-frame animations, which only the creature case uses.
        test_support::creature_set_fixture set(1, 1);
        unit* h = standing_human(0, 40, 56, dir_east);
        h->base_attributes[attr_charisma] = h->saved_attributes[attr_charisma] = c.charisma;
        unit* member = c.creature ? standing_creature(1, 'A', 1, 40, 60) : standing_human(1, 40, 60, dir_east);
        // Group 0 spans the hero and unit 1 when the dead unit is a member; otherwise unit 1 goes
        // to group 3 so it still updates.
        place_group(0, 0, c.member ? 2 : 1);
        if (!c.member) place_group(3, 1, 1);
        unit_die(member);
        // Twelve ticks let the death finish; 50 going to 30 shows a single 20-point loss applied
        // to both base and saved charisma, and 10 is clamped at 0.
        run_update_ticks(12);
        EXPECT_EQ(h->base_attributes[attr_charisma], c.expected);
        EXPECT_EQ(h->saved_attributes[attr_charisma], c.expected);
        EXPECT_EQ(cells_holding(member), 0);
        EXPECT_NE(member->kind & kind_removed, 0);
    }
}

TEST_F(UnitUpdateDeath, ASkeletonWithRevivalsLeftRisesAtFullHealthAndFightsOn) {
    test_support::creature_set_fixture set(1, 6);
    unit* u = standing_creature(1, 'L', 1, 40, 60);
    place_group(3, 1, 1);
    // Set to 1 so the rise visibly resets it to 0.
    u->weapon_choice = 1;
    unit_die(u);
    // Five ticks after death the skeleton is rising at frame 1 with full health, back in attack
    // mode, still in its cell and able again; five more bring it to standing.
    run_update_ticks(5);
    EXPECT_EQ(u->action, action_rise);
    EXPECT_EQ(u->frame, 1);
    EXPECT_EQ(u->health, health_full);
    EXPECT_EQ(u->mode, unit_mode_attack);
    EXPECT_EQ(u->weapon_choice, 0);
    EXPECT_EQ(cells_holding(u), 1);
    EXPECT_TRUE(unit_is_able(u));
    run_update_ticks(5);
    EXPECT_EQ(u->action, action_stand);

    // Without revivals it dies.
    unit_die(u);
    // This second death is final: it stays dying with the removed bit and no cell.
    run_update_ticks(6);
    EXPECT_EQ(u->action, action_dying);
    EXPECT_NE(u->kind & kind_removed, 0);
    EXPECT_EQ(cells_holding(u), 0);
}

TEST_F(UnitUpdateDeath, AHurtAttackerPlansAgainAndAnyoneElseStops) {
    struct hurt {
        u8 mode;
        u8 mode_after;
        bool stands;
    } cases[] = {{order_attack & mode_low_nibble, unit_mode_attack | mode_replan, false},
                 {unit_mode_go, 0, true}};
    for (const hurt& c : cases) {
        SCOPED_TRACE(int(c.mode));
        SetUp();
        unit* u = standing_human(1, 40, 60, dir_east);
        place_group(3, 1, 1);
        u->mode = c.mode;
        unit_set_action(u, action_hurt);
        // The hurt action holds five ticks with the mode untouched; on the sixth an attacker gets
        // unit_mode_attack with mode_replan and keeps a non-standing action, while a unit that was
        // going somewhere drops to mode 0 and stands.
        run_update_ticks(5);
        EXPECT_EQ(u->action, action_hurt);
        EXPECT_EQ(u->mode, c.mode);
        run_update_ticks(1);
        EXPECT_EQ(u->mode, c.mode_after);
        EXPECT_EQ(is_standing_action(u->action), c.stands);
    }
}

}  // namespace

// The slow clock's ticks, and the body clocks of its first working tick:
// poison in the party's place and away from it, the end of a potion's
// effect, the party's pace and the watch of the groups where the party is.
#include "village/world_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "slow_clock_world.h"
#include "support/item_references.h"
#include "ui/selection.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/locations.h"

using namespace slow_clock;

namespace {

class WorldUpdate : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    static unit* member() { return &units[1]; }
    static bool selected(const unit* u) { return std::find(std::begin(selection), std::end(selection), u) != std::end(selection); }
};

TEST_F(WorldUpdate, OnlyTwoTicksOfEverySixteenWork) {
    for (i32 t = 30; t <= 60; ++t) {
        SCOPED_TRACE(t);
        reset();
        member()->poison_level = 1;
        // The garrison has no fighter: the village pass starts its income clock again.
        the_village().last_income = 5;
        update_on(t);
        const bool body_clocks = t % 16 == 0, villages = t % 16 == 9;
        EXPECT_EQ(member()->health, body_clocks ? health_full - 1 : health_full);
        EXPECT_EQ(the_village().last_income, villages ? static_cast<u32>(t) : 5u);
    }
}

TEST_F(WorldUpdate, TheClockRunningThroughItsTopKeepsItsCycle) {
    member()->poison_level = 1;
    update_on(INT32_MIN);  // a multiple of 16
    EXPECT_EQ(member()->health, health_full - 1);
    update_on(INT32_MAX - 6);  // 9 in the cycle
    EXPECT_EQ(the_village().last_income, static_cast<u32>(INT32_MAX - 6));
}

// ---------------------------------------------------------------- poison

TEST_F(WorldUpdate, PoisonEatsHealthAndWearsOffOnceIn128Ticks) {
    member()->health = 100;
    member()->poison_level = 25;
    update_on(body_clock_tick);
    EXPECT_EQ(member()->health, 75);
    EXPECT_EQ(member()->poison_level, 25);
    update_on(128);
    EXPECT_EQ(member()->health, 50);
    EXPECT_EQ(member()->poison_level, 24);
    EXPECT_TRUE(unit_is_able(member()));
}

TEST_F(WorldUpdate, PoisonKillsInThePartysPlaceWithADeath) {
    member()->health = 20;
    member()->poison_level = 25;
    update_on(body_clock_tick);
    EXPECT_EQ(member()->health, 0);
    EXPECT_TRUE(is_dying_action(member()->action));
    // The death takes the unit off the map at its end, as any death does.
    EXPECT_EQ(member()->kind & kind_removed, 0);
}

// Away from the party's place (on the road, or in another place) there is no
// death to show: the unit is dead at once, and no longer able.
TEST_F(WorldUpdate, PoisonKillsAwayFromThePartyAtOnce) {
    struct {
        const char* where;
        i32 current_location;
        i16 group_location;
    } cases[] = {
        {"the party on the road", -1, here},
        {"the party in another place than its group's", elsewhere, here},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        reset();
        current_location = c.current_location;
        groups[player_group_index].location_id = c.group_location;
        member()->health = 20;
        member()->poison_level = 25;
        member()->action = action_walk;
        update_on(body_clock_tick);
        EXPECT_EQ(member()->health, 0);
        EXPECT_EQ(member()->mode, 0);
        EXPECT_EQ(member()->action, action_walk);  // no death animation
        EXPECT_NE(member()->kind & kind_removed, 0);
        EXPECT_FALSE(unit_is_able(member()));
        EXPECT_EQ(member()->poison_level, 0);
        EXPECT_FALSE(selected(member()));
        // The next passes leave the dead alone.
        update_on(2 * body_clock_tick);
        EXPECT_EQ(member()->health, 0);
    }
}

TEST_F(WorldUpdate, TheHeroPoisonedToDeathOnTheRoadIsDead) {
    current_location = -1;
    hero->health = 3;
    hero->poison_level = 3;
    update_on(body_clock_tick);
    EXPECT_NE(hero->kind & kind_removed, 0);
    EXPECT_FALSE(selected(hero));
}

TEST_F(WorldUpdate, AGroupOfAnotherPlaceIsPoisonedToo) {
    make_band(9, 300, 2, elsewhere);
    units[300].poison_level = 10;
    units[301].poison_level = 2000;
    update_on(body_clock_tick);
    EXPECT_EQ(units[300].health, health_full - 10);
    EXPECT_NE(units[301].kind & kind_removed, 0);
}

TEST_F(WorldUpdate, GroupsThatStandNowhereAndTheUnableAreLeftAlone) {
    make_band(9, 300, 1, raider_template_first).sides = 0x02;  // a template
    make_band(10, 310, 1, elsewhere).sides = 0;                // inactive
    make_band(11, 320, 2, elsewhere);
    units[321].kind |= kind_removed;
    units[320].action = action_dying;
    for (i32 u : {300, 310, 320, 321}) {
        units[u].poison_level = 5;
        units[u].effect_timer = 1;
    }
    update_on(body_clock_tick);
    for (i32 u : {300, 310, 320, 321}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(units[u].health, health_full);
        EXPECT_EQ(units[u].effect_timer, 1);
    }
}

// ---------------------------------------------------------------- potion effects

TEST_F(WorldUpdate, AnEffectEndsAndTheAttributesComeBack) {
    for (unit* u : {hero, member()}) {
        u->effect_timer = 2;
        u->hit_bonus = 15;
        std::memset(u->saved_attributes, 40, sizeof u->saved_attributes);
        std::memset(u->base_attributes, 70, sizeof u->base_attributes);
    }
    hero->effect_timer = 1;
    update_on(body_clock_tick);
    EXPECT_EQ(hero->effect_timer, 0);
    EXPECT_EQ(hero->hit_bonus, 0);
    for (i32 a = 0; a < attribute_count; ++a) EXPECT_EQ(hero->base_attributes[a], 40) << a;
    // One period still to go.
    EXPECT_EQ(member()->effect_timer, 1);
    EXPECT_EQ(member()->hit_bonus, 15);
    EXPECT_EQ(member()->base_attributes[0], 70);
    update_on(2 * body_clock_tick);
    EXPECT_EQ(member()->effect_timer, 0);
    EXPECT_EQ(member()->base_attributes[attr_strength], 40);
}

// ---------------------------------------------------------------- pace and watch

TEST_F(WorldUpdate, OnlyThePartyTakesItsPaceFromItsLoad) {
    make_band(9, 300, 1, here, 150);
    units[300].speed_bonus = 0;
    std::memset(member()->attributes, 150, sizeof member()->attributes);
    member()->speed_bonus = 0;
    const i32 expected = unit_speed_bonus(member());
    ASSERT_NE(expected, 0);
    update_on(body_clock_tick);
    EXPECT_EQ(member()->speed_bonus, expected);
    EXPECT_EQ(units[300].speed_bonus, 0);
}

// An alarmed group whose enemy is nowhere near calms at its watch. The groups
// of the party's place keep watch on the body clocks' tick, the garrison on
// the villages' tick, and groups elsewhere not at all.
TEST_F(WorldUpdate, TheGroupsOfThePartysPlaceKeepWatch) {
    group& band = make_band(9, 300, 1, here);
    group& away = make_band(10, 310, 1, elsewhere);
    add_defender();
    for (group* g : {&band, &away, &garrison()}) {
        g->alarm = 1;
        g->enemy_group = 20;  // an empty group
    }
    update_on(body_clock_tick);
    EXPECT_EQ(band.alarm, 0);
    EXPECT_EQ(away.alarm, 1);
    EXPECT_EQ(garrison().alarm, 1);
    update_on(village_tick);
    EXPECT_EQ(garrison().alarm, 0);
    EXPECT_EQ(away.alarm, 1);
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

}  // namespace

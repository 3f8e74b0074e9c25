// The village pass: a village without fighters, the income with its period
// and divisors, the builders a garrison spares, the villages it passes
// over, and buildings that change while the party is in the village.
#include "village/world_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "data/pool.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "slow_clock_world.h"
#include "support/item_references.h"
#include "units/units.h"
#include "view/map_objects.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/locations.h"

using namespace slow_clock;

namespace {

constexpr i32 smithy_type = 7;  // "Кузница": build 24, decay 24; kinds 60-66
// A village tick late enough for a first income.
constexpr i32 late_tick = village_tick + 16 * 1000;

class VillagePass : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        destroy_pool();
        clear_sprite_sets();
    }
    static void add_fighters(i32 n) {
        for (i32 k = 0; k < n; ++k) add_defender();
    }
};

#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(test_support::item_reference_faults(), "")

TEST_F(VillagePass, AVillageWithoutFightersCallsOffItsHostilityAndItsIncome) {
    add_defender()->kind |= kind_removed;
    add_defender()->action = action_dying;
    add_defender(50, 8);  // not of a fighting body type
    village& v = the_village();
    garrison().alarm = 1;
    garrison().hostility = 0x05;
    v.village_flags = village_hostile | village_deal;
    v.last_income = 0;
    v.treasury = 10;
    update_on(late_tick);
    EXPECT_EQ(garrison().alarm, 0);
    EXPECT_EQ(garrison().hostility, 0x04);
    EXPECT_EQ(v.village_flags, village_deal);
    // The clock starts again before the income is due: nothing is earned.
    EXPECT_EQ(v.last_income, static_cast<u32>(late_tick));
    EXPECT_EQ(v.treasury, 10);
}

// Every member of the garrison counts towards the income, not only its
// fighters: ten fighters, or eight, a dead one and a creature, are ten.
TEST_F(VillagePass, IncomeAsInTheExample) {
    const struct {
        const char* what;
        void (*garrison)();
    } garrisons[] = {
        {"ten fighters", [] { add_fighters(10); }},
        {"eight fighters, a dead one and a creature",
         [] {
             add_fighters(8);
             add_defender()->kind |= kind_removed;
             add_defender(50, 12)->kind = 'W' | kind_creature;
         }},
    };
    for (const auto& g : garrisons) {
        SCOPED_TRACE(g.what);
        reset();
        g.garrison();
        village& v = the_village();
        v.extra_slots = 2;
        hero->skills[skill_village_management] = 49;
        v.level = 1;
        v.tax_level = 1;
        update_on(late_tick);
        // 2 x 50 x 7 + 10 x 10 + 1 = 801, divided by 4.
        EXPECT_EQ(v.treasury, 200);
        EXPECT_EQ(v.last_income, static_cast<u32>(late_tick));
        EXPECT_EVERY_ITEM_ONCE();
    }
}

TEST_F(VillagePass, IncomeComesOnceItsPeriodHasPassed) {
    const struct {
        const char* name;
        i64 last_income;
        u8 flags;
        bool paid;
    } cases[] = {
        {"exactly a period ago", late_tick - 10080, 0, true},
        {"a tick short", late_tick - 10079, 0, false},
        {"a clock a period ahead (a loaded game)", late_tick + 10080, 0, true},
        {"siding with the clan", 0, village_sides_with_clan, false},
        {"hostile (the clan's bit with the others)", 0, village_hostile, false},
        {"taken by the party", 0, village_taken, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        add_fighters(1);
        village& v = the_village();
        v.last_income = static_cast<u32>(c.last_income);
        v.village_flags = c.flags;
        update_on(late_tick);
        EXPECT_EQ(v.treasury, c.paid ? (10 + 1) / 4 : 0);
        EXPECT_EQ(v.last_income, c.paid ? static_cast<u32>(late_tick) : static_cast<u32>(c.last_income));
    }
}

TEST_F(VillagePass, TheIncomeDivisors) {
    const i32 table[4][3] = {{4, 2, 1}, {8, 4, 2}, {16, 8, 4}, {1, 1, 1}};
    for (i32 level = 0; level < 5; ++level)
        for (i32 tax = 0; tax < 5; ++tax)
            EXPECT_EQ(income_divisor(level, tax), table[std::min(level, 3)][std::min(tax, 2)]) << level << " " << tax;
}

TEST_F(VillagePass, TheTreasuryStaysWithinItsBits) {
    add_fighters(10);
    village& v = the_village();
    v.treasury = INT32_MAX - 5;
    v.level = 3;
    update_on(late_tick);
    EXPECT_EQ(v.treasury, INT32_MAX);
    add_to_treasury(v, INT64_MIN);
    EXPECT_EQ(v.treasury, INT32_MIN);
}

// Fighters beyond the posts filled build; an alarmed garrison does not.
TEST_F(VillagePass, TheSpareFightersRaiseARuin) {
    const struct {
        i32 fighters;
        i32 posts;
        u8 alarm;
        i32 timer;  // -1: the ruin waits
    } cases[] = {
        {3, 2, 0, 1440}, {4, 2, 0, 720}, {2, 2, 0, -1}, {1, 2, 0, -1}, {4, 2, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fighters << " fighters, " << c.posts << " posts, alarm " << +c.alarm);
        reset();
        add_fighters(c.fighters);
        for (i32 k = 0; k < c.posts; ++k) the_village().specialist[k] = static_cast<u16>(garrison_first_unit + k);
        garrison().alarm = c.alarm;
        garrison().enemy_group = 20;
        current_village = nullptr;  // no watch calms it here
        current_location = elsewhere;
        const building_slot& s = plan(slot_smithy, smithy_type, building_ruin);
        update_on(village_tick);
        EXPECT_EQ(s.state, c.timer < 0 ? building_ruin : building_stage_first);
        EXPECT_EQ(s.timer, c.timer < 0 ? 0 : c.timer);
    }
}

// The commander drills nobody in a pass that started building: the spare
// hands are on the site.
TEST_F(VillagePass, NoTrainingInAPassThatStartedAConstruction) {
    for (const bool ruin : {false, true}) {
        SCOPED_TRACE(ruin ? "a ruin restarted" : "nothing to build");
        reset();
        for (i32 k = 0; k < 4; ++k) add_defender();
        the_village().specialist[post_commander] = static_cast<u16>(garrison_first_unit + 3);
        the_village().trainer_clock = 5;
        if (ruin) plan(slot_smithy, smithy_type, building_ruin);
        update_on(village_tick);
        EXPECT_EQ(the_village().trainer_clock, ruin ? 5 : 4);
    }
}

// Records of no place, and records whose garrison is no group (or the
// party), are no villages: nothing of them changes.
TEST_F(VillagePass, RecordsWithoutPlaceOrGarrisonArePassedOver) {
    add_fighters(3);
    for (i32 n : {1, 2, 3}) {
        village& v = villages[n];
        v.location = n == 1 ? 0 : elsewhere + n;
        v.defenders = n == 2 ? 255 : 0;
        v.slots[0] = {smithy_type, building_ruin, 0, 0, 0};
        v.last_income = 0;
    }
    player_group->alarm = 1;
    player_group->enemy_group = 20;
    update_on(late_tick);
    for (i32 n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(villages[n].slots[0].state, building_ruin);
        EXPECT_EQ(+villages[n].treasury, 0);
        EXPECT_EQ(+villages[n].last_income, 0u);
    }
    EXPECT_EQ(player_group->alarm, 1);
    EXPECT_NE(the_village().treasury, 0);
}

// ---------------------------------------------------------------- buildings on the map

class VillagePassOnTheMap : public VillagePass {
protected:
    void SetUp() override {
        VillagePass::SetUp();
        clear_sprite_sets();
        add_fighters(2);
        map_object_count = 10;
        for (i32 k = 0; k < 10; ++k) map_objects[k].kind = 500;
        map_objects[10].kind = -1;
    }
    static void paint_zone(i32 object) {
        for (i32 col = 20; col < 23; ++col) cell_at(10 + object, col) = (static_cast<u32>(object + 1) << cell_zone_shift) | cell_blocked;
    }
    static bool zone_blocked(i32 object) { return (cell_at(10 + object, 21) & cell_blocked) != 0; }
};

TEST_F(VillagePassOnTheMap, ABuildingFinishedInThePartysVillageOpensItsZone) {
    paint_zone(2);
    plan(0, smithy_type, building_stage_last, 1).object = 2;
    update_on(village_tick);
    EXPECT_EQ(the_village().slots[0].state, building_standing);
    EXPECT_FALSE(zone_blocked(2));
}

TEST_F(VillagePassOnTheMap, ABuildingOfAnotherVillageLeavesThisMapAlone) {
    paint_zone(2);
    plan(0, smithy_type, building_standing).object = 2;  // stands, its zone painted shut
    village& other = villages[1];
    other.location = elsewhere;
    other.defenders = 6;
    make_band(6, 400, 2, elsewhere);
    other.slots[0] = {smithy_type, building_stage_last, 2, 0, 1};
    update_on(village_tick);
    EXPECT_EQ(other.slots[0].state, building_standing);
    EXPECT_TRUE(zone_blocked(2));
}

// The queue's length also carries a pending journey; a building's new
// picture must not spoil it, and is queued once no journey waits.
TEST_F(VillagePassOnTheMap, ATravelRequestIsNotSpoiledByABuildingsNewPicture) {
    ASSERT_EQ(create_pool(10000), 10000u);
    const i32 standing_set = 60 + building_standing + creature_set_count;
    object_directory_length = sprite_set_count;
    object_directory[standing_set].size = 100;
    object_sprite_sets[standing_set].flags = object_set_not_loaded;
    map_objects[2].kind = 60 + building_stage_last;
    plan(0, smithy_type, building_stage_last, 1).object = 2;
    sprite_queue_length = -elsewhere;
    update_on(village_tick);
    EXPECT_EQ(the_village().slots[0].state, building_standing);
    EXPECT_EQ(sprite_queue_length, -elsewhere);
    EXPECT_EQ(map_objects[2].kind, 60 + building_stage_last);

    sprite_queue_length = 0;
    plan(0, smithy_type, building_stage_last, 1);
    update_on(village_tick + 16);
    EXPECT_EQ(map_objects[2].kind, 60 + building_standing);
    ASSERT_EQ(sprite_queue_length, 1);
    EXPECT_EQ(sprite_load_queue[0], standing_set);
}

}  // namespace

// Raids: the strength test of the exported raid function, and a wandering
// party stepping onto a village's cell: taken, beaten off, or let in by a
// village that sides with the clan, with every item still named once.
#include "village/raiders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/random.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "script/interpreter.h"
#include "base/cp866.h"
#include "shell/game_modes.h"
#include "slow_clock_world.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "units/combat.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

using namespace slow_clock;
using test_support::new_item;

namespace {

// Passes when item_reference_faults reports nothing, that is, when each item in use is named
// exactly once.
#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(test_support::item_reference_faults(), "")

// The band lives in the slot right after its template and carries the template's location id, so
// it reads as a copy of that template.
constexpr i32 template_slot = 20;
constexpr i32 band_slot = template_slot + 1;
constexpr i16 template_location = raider_template_first + 2;
constexpr i32 band_first_unit = 300;
// The party starts at row 10, column 9. Direction 4 steps one column east, onto the village cell.
constexpr i32 village_row = 10, village_col = 10;
constexpr i32 east = 4;
constexpr i32 sword_type = 102;

class Raid : public ::testing::Test {
protected:
    void SetUp() override {
        // reset() comes first so each test starts from a fresh world before the defenders and the
        // standing building in the first fixed slot are added.
        reset();
        // Garrison strength 100: 40 + 40 + 20.
        for (u8 attribute : {50, 50, 25}) add_defender(attribute)->bag[0] = new_item(category_melee, sword_type);
        village& v = the_village();
        v.defence_slots = 1;
        plan(fixed_building_slots, 20, building_standing);
        v.tax_level = 0;
        // The village cell's icon names the place here, which is what turns a step onto that cell
        // into a raid.
        world_cell_of(world_map_layout, village_row, village_col)[cell_icon] = here;
        make_band(template_slot, 200, 0, template_location);
    }
    // A band of the given members' attributes, wandering just west of the village.
    static raider_party& wandering_band(std::initializer_list<u8> attributes) {
        group& band = make_band(band_slot, band_first_unit, 0, template_location);
        for (u8 a : attributes) {
            // Members are added one by one, with count growing each time, so an empty list gives a
            // band of no members; each member gets a sword in its first bag slot.
            unit* u = test_support::make_human(band_first_unit + band.count++, a);
            u->group_index = band_slot;
            u->bag[0] = new_item(category_melee, sword_type);
        }
        raider_party& party = raider_parties[0];
        party.threshold = 1;
        party.group = band_slot;
        party.world_row = village_row;
        party.world_col = village_col - 1;
        party.held_location = -1;
        return party;
    }
    // The party steps east onto the village.
    static void step_east() {
        // Retries seeds until the draw of 60 is 0, which lets the party move, and the next draw of
        // 8 picks east.
        seed_where([] { return random_below(60) == 0 && random_below(8) == east; });
        raiders_update();
    }
    static bool band_holds_items() {
        for (i32 k = 0; k < groups[band_slot].count; ++k)
            if (units[band_first_unit + k].bag[0] == 0) return false;
        return true;
    }
    static bool garrison_holds_items() {
        for (i32 k = 0; k < garrison().count; ++k)
            if (units[garrison_first_unit + k].bag[0] == 0) return false;
        return true;
    }
};

// By these cases, band strength is four fifths of the attribute sum, rounded down: 150 + 60 gives
// 168 and 150 + 59 gives 167. The village's strength is the garrison's 100 plus 50 for a standing
// defence slot, then 12% more at tax level 0, none at level 1, and 25% less from level 2 up, so
// 150 becomes 168 or 113. A tie goes to the raiders and yields 0. A beaten band yields five times
// its strength (167 gives 835), and strength 0 yields 1.
TEST_F(Raid, TheStrengthTest) {
    const struct {
        const char* name;
        u8 defence_slots, defence_state, tax_level;
        std::initializer_list<u8> raiders;
        i32 result;
    } cases[] = {
        {"168 against 100 + 50 + 18", 1, building_standing, 0, {150, 60}, 0},
        {"167 against 168", 1, building_standing, 0, {150, 59}, 835},
        {"tax level 1: 150", 1, building_standing, 1, {150, 38}, 0},
        {"tax level 1: 149 against 150", 1, building_standing, 1, {150, 37}, 745},
        {"tax level 2: 112 against 150 - 37", 1, building_standing, 2, {140}, 560},
        {"tax level 5 as 2", 1, building_standing, 5, {100, 42}, 0},
        {"a defence slot in ruins", 1, building_ruin, 1, {100, 25}, 0},
        {"no defence slot", 0, building_standing, 1, {100, 24}, 495},
        {"a band of no strength is beaten off", 0, 0, 1, {0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        village& v = the_village();
        v.defence_slots = c.defence_slots;
        v.slots[fixed_building_slots].state = static_cast<i8>(c.defence_state);
        v.tax_level = c.tax_level;
        const raider_party& party = wandering_band(c.raiders);
        // Called directly with the band's group and the village, without moving the party.
        EXPECT_EQ(VELT_village_raiders(&groups[party.group], &v), c.result);
    }
}

// The first defence slot follows the extra slots: with two of them it is
// slot 9, and slot 7 is an extra slot like any other.
TEST_F(Raid, TheFirstDefenceSlotFollowsTheExtraSlots) {
    // With two extra slots, slot 7 counts like any extra slot, and only a standing slot 9 adds the
    // 50. With slot 9 in ruins, the garrison's 100 alone gets 12% at tax 0 and becomes 112.
    const struct {
        const char* name;
        u8 slot_7_state, slot_9_state;
        std::initializer_list<u8> raiders;
        i32 result;
    } cases[] = {
        {"slot 9 stands: 167 against 100 + 50 + 18", building_ruin, building_standing, {150, 59}, 835},
        {"slot 9 stands: 168 wins", building_ruin, building_standing, {150, 60}, 0},
        {"only slot 7 stands: 112 against 100 + 12", building_standing, building_ruin, {140}, 0},
        {"only slot 7 stands: 99 against 112", building_standing, building_ruin, {100, 24}, 495},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        village& v = the_village();
        v.extra_slots = 2;
        v.defence_slots = 1;
        plan(fixed_building_slots, 20, c.slot_7_state);
        plan(fixed_building_slots + 2, 20, c.slot_9_state);
        v.tax_level = 0;
        const raider_party& party = wandering_band(c.raiders);
        EXPECT_EQ(VELT_village_raiders(&groups[party.group], &v), c.result);
    }
}

// The removed first defender still counts toward the 100, while the creature of attribute 150 adds
// nothing. So 100 raiders take the village, and 99 are beaten off with 495.
TEST_F(Raid, TheDeadDefendTheVillageTooButNotItsCreatures) {
    village& v = the_village();
    v.tax_level = 1;
    v.defence_slots = 0;
    units[garrison_first_unit].kind |= kind_removed;
    unit* wolf = add_defender(150);
    wolf->kind = 'W' | kind_creature;
    const raider_party& party = wandering_band({100, 25});  // 100
    EXPECT_EQ(VELT_village_raiders(&groups[party.group], &v), 0);
    wandering_band({100, 24});
    EXPECT_EQ(VELT_village_raiders(&groups[party.group], &v), 495);
    // Without a garrison there is nothing to hold the village.
    v.defenders = 255;
    // 255 names no garrison group, and then even a band of strength 99 wins.
    EXPECT_EQ(VELT_village_raiders(&groups[party.group], &v), 0);
}

TEST_F(Raid, TheRaidersTakeTheVillage) {
    raider_party& party = wandering_band({150, 60});
    // One raiders_update both moves the party and settles the raid.
    step_east();
    EXPECT_EQ(party.world_row, village_row);
    EXPECT_EQ(party.world_col, village_col);
    EXPECT_EQ(party.held_location, here);
    EXPECT_EQ(party.group, band_slot);
    const group& band = groups[band_slot];
    // The band takes the place's home and alarm bounds from its location row, so it stands in the
    // village.
    const location& place = location_row(here);
    EXPECT_EQ(band.location_id, here);
    EXPECT_EQ(band.home_row_min, place.home.row_min);
    EXPECT_EQ(band.home_col_max, place.home.col_max);
    EXPECT_EQ(band.alarm_row_max, place.alarm.row_max);
    EXPECT_EQ(band.alarm_col_min, place.alarm.col_min);
    EXPECT_EQ(game_mode, mode_location_picture);
    EXPECT_EQ(message_box_shown, -here);
    EXPECT_STREQ(message_box_text, "Поселение захвачено воинами клана Желтых собак пустыни"_cp866);
    // The garrison's bags are emptied while the band keeps its swords, and the treasury falls to
    // 0.
    EXPECT_FALSE(garrison_holds_items());
    for (i32 k = 0; k < garrison().count; ++k) EXPECT_EQ(units[garrison_first_unit + k].bag[0], 0) << k;
    EXPECT_TRUE(band_holds_items());
    EXPECT_EQ(the_village().treasury, 0);
    EXPECT_EVERY_ITEM_ONCE();
    // A party that holds a place stays there.
    step_east();
    EXPECT_EQ(party.world_col, village_col);
}

TEST_F(Raid, TheVillageBeatsTheRaidersOff) {
    the_village().treasury = 65;
    raider_party& party = wandering_band({150, 59});
    step_east();
    // The loot is the 835 the strength test gives for a band of 167, added on top of the 65
    // already held.
    EXPECT_EQ(the_village().treasury, 65 + 835);
    EXPECT_EQ(party.group, 0);
    EXPECT_EQ(party.held_location, -1);
    // The band goes back to the template's location id and the party is freed. The band's members
    // lose their swords while the garrison keeps its own.
    EXPECT_EQ(groups[band_slot].location_id, template_location);
    for (i32 k = 0; k < groups[band_slot].count; ++k) EXPECT_EQ(units[band_first_unit + k].bag[0], 0) << k;
    EXPECT_TRUE(garrison_holds_items());
    EXPECT_EQ(game_mode, mode_location_picture);
    EXPECT_EQ(message_box_shown, -here);
    EXPECT_STREQ(message_box_text, "Поселение отразило нападение воинов клана Желтых собак пустыни"_cp866);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Raid, TheLootFillsTheTreasuryOnlyToItsTop) {
    // 100 below the top plus 835 would overflow i32, so the sum stops at INT32_MAX.
    the_village().treasury = INT32_MAX - 100;
    wandering_band({150, 59});
    step_east();
    EXPECT_EQ(the_village().treasury, INT32_MAX);
}

TEST_F(Raid, AVillageOfTheClansSideLetsTheRaidersIn) {
    the_village().village_flags = village_sides_with_clan;
    // A band of strength 0 would be beaten off, yet the village's flag lets it in. There is no
    // picture and no message, and neither side loses its items.
    raider_party& party = wandering_band({0});
    step_east();
    EXPECT_EQ(party.held_location, here);
    EXPECT_EQ(groups[band_slot].location_id, here);
    EXPECT_EQ(game_mode, mode_in_game);
    EXPECT_EQ(message_box_shown, 0);
    EXPECT_TRUE(garrison_holds_items());
    EXPECT_TRUE(band_holds_items());
}

TEST_F(Raid, ACellWithoutAVillageIsNoRaid) {
    // With the icon set to elsewhere the cell is plain ground: the party steps onto it and holds
    // nothing.
    world_cell_of(world_map_layout, village_row, village_col)[cell_icon] = elsewhere;
    raider_party& party = wandering_band({150, 60});
    step_east();
    EXPECT_EQ(party.world_col, village_col);
    EXPECT_EQ(party.held_location, -1);
    EXPECT_EQ(game_mode, mode_in_game);
    // Icon bytes past the places name none.
    villages[1].location = 200;
    // Even with village 1 set to location 200, an icon byte of 200 lies past the places and starts
    // no raid.
    world_cell_of(world_map_layout, village_row, village_col + 1)[cell_icon] = 200;
    step_east();
    EXPECT_EQ(party.world_col, village_col + 1);
    EXPECT_EQ(party.held_location, -1);
}

TEST_F(Raid, TheHeldItemGoesBackFirst) {
    const u16 ring = new_item(category_necklace, 0);
    hero->bag[0] = ring;
    // The ring is lifted from the bag onto the cursor. The raid first puts it back into the hero's
    // bag and returns the cursor to plain, so the census still finds it once.
    inventory_lift_item(hero, source_bag, ring);
    wandering_band({150, 60});
    step_east();
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], ring);
    EXPECT_EVERY_ITEM_ONCE();
}

// The party trades with a defender when the raiders take the village: the
// screen's rows copy the defender's bag, which is destroyed, so it closes.
TEST_F(Raid, ATradeWithADefenderClosesBeforeItsGoodsAreGone) {
    unit* trader = &units[garrison_first_unit];
    speaker = trader;
    panel_mode = panel_exchange;
    exchange_village = nullptr;
    exchange_kind = exchange_kind_partner;
    // The partner's goods list copies the trader's bag item by item, as an open trade screen
    // would.
    std::memcpy(exchange_lists[list_partner_goods], trader->bag, sizeof exchange_lists[list_partner_goods]);
    ASSERT_EQ(test_support::item_reference_faults(), "");
    wandering_band({150, 60});
    step_east();
    // The raid empties the defender's bag, so the exchange panel closes back to the map and its
    // first row no longer names the destroyed item.
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(exchange_lists[list_partner_goods][0], 0);
    EXPECT_EVERY_ITEM_ONCE();
}

}  // namespace

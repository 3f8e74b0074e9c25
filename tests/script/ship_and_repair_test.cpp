// The two effects scripts share with special items: mooring the ship opens
// the ship exits of the current location only, and a smith's repair follows
// his skill.
#include <gtest/gtest.h>

#include <cstring>

#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/script_ops.h"
#include "support/location_state.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/exit_zone_cells.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

// Covers moor_ship_here and repair_item. Every test starts from reset_location_state at location
// 12 with no exit zones and no ship, and TearDown clears them again. Mooring is read back through
// ship_location and the cell_exit bit of cell_at. Repair is read back through the item's maximum
// and current condition and the smith's skill.
constexpr i32 here = 12;

// A zone covers two rows from first_row and columns 3 and 4, so a zone at row 10 spans cells
// (10,3) to (11,4).
exit_zone zone(i8 location, i8 target, u16 first_row) {
    exit_zone z{};
    z.location = location;
    z.target = target;
    z.first_row = first_row;
    z.last_row = static_cast<u16>(first_row + 1);
    z.first_col = 3;
    z.last_col = 4;
    return z;
}

class ShipAndRepair : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_location_state(here);
        std::memset(exit_zones, 0, sizeof exit_zones);
        exit_zone_count = 0;
        ship_location = 0;
    }
    void TearDown() override {
        std::memset(exit_zones, 0, sizeof exit_zones);
        exit_zone_count = 0;
        ship_location = 0;
    }
    // Appends at exit_zone_count and counts it.
    static void add_zone(const exit_zone& z) { exit_zones[exit_zone_count++] = z; }
};

TEST_F(ShipAndRepair, MooringOpensOnlyTheShipExitsOfTheCurrentLocation) {
    add_zone(zone(here, ship_exit_target, 10));
    add_zone(zone(here, 5, 20));                   // a road: already its own business
    add_zone(zone(here + 1, ship_exit_target, 30));  // another harbour
    moor_ship_here();
    EXPECT_EQ(ship_location, here);
    // Opposite corners of the ship zone at row 10 are open; row 12, just below it, stays closed.
    EXPECT_NE(cell_at(10, 3) & cell_exit, 0u);
    EXPECT_NE(cell_at(11, 4) & cell_exit, 0u);
    EXPECT_EQ(cell_at(12, 3) & cell_exit, 0u);
    EXPECT_EQ(cell_at(20, 3) & cell_exit, 0u);
    EXPECT_EQ(cell_at(30, 3) & cell_exit, 0u);
}

TEST_F(ShipAndRepair, OnTheWorldMapNoShipMoors) {
    add_zone(zone(here, ship_exit_target, 10));
    // -1 is the world map: no zone opens there, although one belongs to location 12.
    current_location = -1;
    moor_ship_here();
    EXPECT_EQ(ship_location, 0);
    EXPECT_EQ(cell_at(10, 3) & cell_exit, 0u);
}

struct repair_case {
    const char* what;
    i8 category;
    i32 skill;
    float max_condition, condition;
    float max_after, condition_after;
    i32 skill_after;
};

// Every mended arm or armour ends with its condition equal to its new maximum. Skill rises by one
// only where something was mended and the skill lay between 1 and 99 (30 to 31 and 60 to 61). It
// does not rise at 100 or 0, nor for a whole item or a necklace.
TEST_F(ShipAndRepair, TheSmithRepairsUpToTwiceHisSkill) {
    const repair_case cases[] = {
        {"above the cap: part of the excess is lost", category_melee, 30, 100.0f, 40.0f, 88.0f, 88.0f, 31},
        {"within the cap: as new", category_shield, 60, 100.0f, 40.0f, 100.0f, 100.0f, 61},
        {"already whole: nothing learnt", category_helmet, 60, 100.0f, 100.0f, 100.0f, 100.0f, 60},
        {"a smith of 100 learns no more", category_body_armour, 100, 80.0f, 10.0f, 80.0f, 80.0f, 100},
        {"no smith at all: all but the cap lost, nothing learnt", category_ranged, 0, 50.0f, 10.0f, 35.0f, 35.0f,
         0},
        {"not arms or armour: untouched", category_necklace, 30, 100.0f, 40.0f, 100.0f, 40.0f, 30},
    };
    for (const repair_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same unit and item serve every case; the item is reset and the skill overwritten
        // each time, so nothing carries over between cases.
        unit& smith = units[1];
        smith.skills[skill_smithing] = static_cast<u8>(c.skill);
        baseobject& item = items[5];
        item = baseobject{};
        item.category = c.category;
        // All cases share this type; only the category varies.
        item.type = 102;
        item.max_condition = c.max_condition;
        // Condition is set through set_item_condition and read back through item_condition, not
        // through a field.
        set_item_condition(&item, c.condition);
        repair_item(&smith, &item);
        EXPECT_FLOAT_EQ(item.max_condition, c.max_after);
        EXPECT_FLOAT_EQ(item_condition(&item), c.condition_after);
        EXPECT_EQ(smith.skills[skill_smithing], c.skill_after);
    }
}

}  // namespace

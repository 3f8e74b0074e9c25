// The road out of a location to the world map: the party on the road with
// its held item back in the bag, the marker moved off the river crossing to
// the side left by, and the way back in by the marker's place in its cell.
#include "world/exit_zones.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

constexpr i32 inside = 7;  // a location the party stands in

class LeaveForWorldMap : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        std::memset(raider_parties, 0, sizeof raider_parties);
        panel_fixture::make_party(0, 3);
        panel_fixture::select_members({0});
        current_unit = hero;
        current_location = inside;
    }
};

TEST_F(LeaveForWorldMap, LeavingForTheWorldMapPutsThePartyOnTheRoad) {
    // The hero holds its first bag item on the pointer.
    const u16 item = test_support::new_item(category_melee, 102);
    hero->bag[0] = item;
    inventory_lift_item(hero, source_bag, item);
    leave_location_to_worldmap(0);
    EXPECT_EQ(current_location, -1);
    EXPECT_EQ(panel_mode, panel_world_map);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], item);
}

TEST_F(LeaveForWorldMap, LeavingTheRiverCrossingSetsTheMarkerOnTheSideLeftBy) {
    // The marker at the centre of the crossing's cell (7, 16); coming back
    // enters the crossing from the side the party left by.
    struct row {
        const char* name;
        i32 location;
        u8 hero_dest_row;
        float x, y;
        i32 entry;
    };
    const float cx = 596, cy = 235;
    const row rows[] = {
        {"left to the north", river_crossing_location, 10, cx, cy - 7, entry_north},
        {"row 49 is still north", river_crossing_location, 49, cx, cy - 7, entry_north},
        {"left to the south", river_crossing_location, 50, cx + 6, cy + 7, entry_south},
        {"another place keeps the marker", inside, 10, cx, cy, -1},
    };
    for (const row& r : rows) {
        SetUp();
        current_location = r.location;
        hero->dest_row = r.hero_dest_row;
        party_map_x = cx;
        party_map_y = cy;
        update_party_cell();
        leave_location_to_worldmap(0);
        EXPECT_EQ(party_map_x, r.x) << r.name;
        EXPECT_EQ(party_map_y, r.y) << r.name;
        if (r.entry >= 0) {
            arrive_at_location(river_crossing_location);
            const entry_point& e = locations[river_crossing_location].entries[r.entry];
            EXPECT_EQ(player_group->home_row_min, e.row) << r.name;
            EXPECT_EQ(player_group->home_col_min, e.col) << r.name;
            EXPECT_EQ(player_group->entry_facing, e.facing) << r.name;
        }
        TearDown();
    }
}

TEST_F(LeaveForWorldMap, BackFromTheRoadThePartyEntersOnTheSideOfItsCellTheMarkerStandsIn) {
    // The marker's offset inside its world cell (10, 5) picks the entry point
    // of the wild place the cell leads to.
    struct row {
        float dx, dy;
        i32 entry;
    };
    const row rows[] = {{4, 10, entry_west}, {12, 20, entry_south}, {12, 4, entry_north},
                        {20, 10, entry_east}, {12, 12, entry_centre}};
    for (const row& r : rows) {
        SetUp();
        ship_location = 0;
        leave_location_to_worldmap(0);
        party_map_x = 167 + 26 * 5 + r.dx;
        party_map_y = 25 + 28 * 10 + r.dy;
        update_party_cell();
        world_cell(10, 5)[cell_arrival] = 0;  // the thicket
        arrive_at_location(0);
        EXPECT_EQ(worldmap_entry_side(), r.entry) << r.dx << "," << r.dy;
        EXPECT_EQ(sprite_queue_length, -fallback_location);
        const entry_point& e = locations[fallback_location].entries[r.entry];
        EXPECT_EQ(player_group->home_row_min, e.row) << r.dx << "," << r.dy;
        EXPECT_EQ(player_group->home_col_min, e.col) << r.dx << "," << r.dy;
        TearDown();
    }
}

}  // namespace

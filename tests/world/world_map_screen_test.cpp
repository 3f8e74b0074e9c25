// The world-map screen as a frame draws it: the cells by what the party
// knows of them, the icons and the one under the pointer, the raider
// parties and the party's marker.
#include <gtest/gtest.h>

#include "data/world_database.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"
#include "world_map_harness.h"

namespace {

using namespace world_test;

// The surface starts all zeros, so pixels that nothing draws read as this.
constexpr u16 black = 0;

// The screen pixel of a cell's top-left corner. Cells are 26 x 28: cell_pixel(3, 4, 25, 27) is
// still inside the cell, and column 12's middle is 26 * 12 + 180, which puts world_grid_x at 167.
int left_of(int col) { return world_grid_x + world_cell_width * col; }
int top_of(int row) { return world_grid_y + world_cell_height * row; }

class WorldMapScreen : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        place_party(900, 650);  // out of the way, cell (22, 28)
    }
    static void set_flags(int row, int col, u8 flags) { world_cell(row, col)[cell_flags] = flags; }
    static void set_icon(int row, int col, u8 location, u8 flags) {
        world_cell(row, col)[cell_icon] = location;
        set_flags(row, col, flags);
    }
    // The default offsets (13, 14) are the middle of a 26 x 28 cell.
    u16 cell_pixel(int row, int col, int dx = 13, int dy = 14) const {
        return pixel(left_of(col) + dx, top_of(row) + dy);
    }
};

// A cell is drawn in full colour when it is explored, whether or not it is also seen, darkened
// when it is only seen, and black when it is neither; (25, 27) is the cell's last pixel.
TEST_F(WorldMapScreen, ExploredCellsInFullColourSeenOnesDarkenedTheRestBlack) {
    set_flags(3, 4, world_explored);
    set_flags(3, 5, world_seen);
    set_flags(3, 6, world_seen | world_explored);
    frame();
    EXPECT_EQ(cell_pixel(3, 4), palette_colour(world_index));
    EXPECT_EQ(cell_pixel(3, 4, 0, 0), palette_colour(world_index));
    EXPECT_EQ(cell_pixel(3, 4, 25, 27), palette_colour(world_index));
    EXPECT_EQ(cell_pixel(3, 5), darkened_colour(world_index));
    EXPECT_EQ(cell_pixel(3, 6), palette_colour(world_index));
    EXPECT_EQ(cell_pixel(3, 7), black);
    EXPECT_EQ(cell_pixel(3, 7, 0, 0), black);
    // Without this check the seen and explored cells could match each other and the test would
    // tell nothing.
    ASSERT_NE(darkened_colour(world_index), palette_colour(world_index));
    // Around the grid the picture shows darkened.
    EXPECT_EQ(pixel(150, 10), darkened_colour(world_index));
    EXPECT_EQ(pixel(1010, 700), darkened_colour(world_index));
    EXPECT_EQ(pixel(139, 10), black);  // the side panel is not the world map's
}

TEST_F(WorldMapScreen, IconsShowOnKnownCellsAndTellWhichPlaceIsUnderThePointer) {
    set_icon(3, 4, 4, world_seen);                          // shown
    set_icon(5, 4, 4, world_explored | world_icon_hidden);  // hidden
    set_icon(7, 4, 4, 0);                                   // not known
    set_icon(9, 4, 150, world_explored);                    // no such place
    set_icon(11, 4, 8, world_explored);                     // a place whose icon picture is missing
    frame(left_of(4) + 2, top_of(3) + 2);
    // The icon covers its cell's top-left 20 x 20 pixels; (20, 20) lies just past it and shows the
    // darkened terrain of a seen cell.
    EXPECT_EQ(cell_pixel(3, 4, 2, 2), palette_colour(village_icon_index));
    EXPECT_EQ(cell_pixel(3, 4, icon_size, icon_size), darkened_colour(world_index));
    // A hidden icon is not drawn: its explored cell shows plain terrain.
    EXPECT_EQ(cell_pixel(5, 4, 2, 2), palette_colour(world_index));
    EXPECT_EQ(cell_pixel(7, 4, 2, 2), black);
    EXPECT_EQ(hovered_location, 4);
    // One pixel right of the icon's last column, still inside the cell, clears the hover, so
    // hovering follows the icon's area rather than the cell's.
    frame(left_of(4) + icon_size, top_of(3) + 2);  // beside the icon
    EXPECT_EQ(hovered_location, 0);
    frame(left_of(4) + 2, top_of(5) + 2);  // over the hidden one
    EXPECT_EQ(hovered_location, 0);
}

// The crossing's icon is drawn on any known cell, but it is reported under the pointer only while
// the party stands in that cell.
TEST_F(WorldMapScreen, TheRiverCrossingAnswersThePointerOnlyOnThePartysCell) {
    set_icon(7, 16, river_crossing_location, world_explored);
    frame(left_of(16) + 3, top_of(7) + 3);
    EXPECT_EQ(cell_pixel(7, 16, 3, 3), palette_colour(crossing_icon_index));
    EXPECT_EQ(hovered_location, 0);
    // Moves the party to the middle of cell (7, 16), the crossing's own cell.
    place_party(static_cast<float>(left_of(16) + 13), static_cast<float>(top_of(7) + 14));
    frame(left_of(16) + 3, top_of(7) + 3);
    EXPECT_EQ(hovered_location, river_crossing_location);
}

TEST_F(WorldMapScreen, TheMarkerIsTheShipAtSeaAndAboardAndThePartyElsewhere) {
    // Each case pairs current_location and ship_location with the sprite index the marker must
    // show.
    const struct {
        i32 current, ship;
        u8 index;
    } cases[] = {
        {-1, 0, party_index}, {-1, -1, ship_index}, {-1, 4, party_index}, {1, 0, ship_index},
        {2, 0, ship_index},   {97, 0, ship_index},  {99, 0, ship_index},  {5, -1, party_index},
        {96, 0, party_index},
    };
    place_party(400.7f, 300.2f);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " ship " + std::to_string(c.ship));
        current_location = c.current;
        ship_location = c.ship;
        frame();
        EXPECT_EQ(pixel(393, 293), palette_colour(c.index));  // its top-left at (400.7 - 7, 300.2 - 7) cut
        // Fifteen pixels wide from 393, the marker's last column is 407, so 408 stays black.
        EXPECT_EQ(pixel(407, 307), palette_colour(c.index));
        EXPECT_EQ(pixel(408, 300), black);
    }
}

// Each party's band gets one unit, numbered 100 + 10 * k, so party 2's band rests on unit 120
// alone; removing that unit leaves the band unable to fight.
TEST_F(WorldMapScreen, RaiderPartiesShowOnKnownCellsWhileTheirBandCanFight) {
    auto set_party = [](int k, u8 band, i8 row, i8 col) {
        raider_parties[k].group = band;
        raider_parties[k].world_row = row;
        raider_parties[k].world_col = col;
        raider_parties[k].held_location = -1;
        groups[band].first_unit = static_cast<i16>(100 + 10 * k);
        groups[band].count = 1;
    };
    set_party(0, 20, 2, 2);
    set_party(1, 21, 2, 4);
    set_party(2, 22, 2, 6);
    set_party(3, 23, 30, 2);  // off the map
    units[120].kind = kind_removed;
    set_flags(2, 2, world_seen);
    set_flags(2, 4, 0);
    set_flags(2, 6, world_explored);
    frame();
    // The seen cell shows the raiders, the unknown cell shows nothing, and the explored cell shows
    // only terrain because its band has fallen.
    EXPECT_EQ(cell_pixel(2, 2, 1, 1), palette_colour(raiders_index));
    EXPECT_EQ(cell_pixel(2, 4, 1, 1), black);
    EXPECT_EQ(cell_pixel(2, 6, 1, 1), palette_colour(world_index));  // its band has fallen
}

// Location 6 is put in two cells; the one found is (8, 12), and the party moves to its middle: x =
// 26 * 12 + 180 = 492, y = 28 * 8 + 39 = 263.
TEST_F(WorldMapScreen, FindingAPlacesCellPutsTheMarkerInItsMiddle) {
    world_cell(8, 12)[cell_icon] = 6;
    world_cell(9, 1)[cell_icon] = 6;
    i32 row = -1, col = -1;
    EXPECT_EQ(find_world_cell(6, &row, &col), 1);
    EXPECT_EQ(row, 8);
    EXPECT_EQ(col, 12);
    EXPECT_EQ(party_map_x, 26.0f * 12 + 180);
    EXPECT_EQ(party_map_y, 28.0f * 8 + 39);
    // No cell holds location 7, so the search returns 0 and leaves row, col and the party's
    // position as they were.
    EXPECT_EQ(find_world_cell(7, &row, &col), 0);
    EXPECT_EQ(row, 8);
    EXPECT_EQ(party_map_x, 26.0f * 12 + 180);
}

}  // namespace

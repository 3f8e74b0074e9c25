/*
 * Tests the location view's drawing through the location fixture: water blocks and their ripple,
 * where the frame stops with and without the bag strip, the flicker draws, the rubber band, the
 * paused destination marker, and which units stand indoors, outdoors or show through walls. Each
 * test starts from a reset in SetUp, sets the shared globals (tile map, water mask, units, groups,
 * ticks, the probe point), calls lf::draw() and then reads pixels of the frame or the globals the
 * draw leaves behind. A pixel equal to lf::background counts as undrawn; lf::colour(palette,
 * index) gives the exact colour a picture should leave.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/game_data.h"
#include "data/random.h"
#include "data/settings.h"
#include "gfx/colour_tables.h"
#include "gfx/lit_tile.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "support/location_fixture.h"
#include "support/picture_builder.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "view/map_objects.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"

namespace lf = location_fixture;

namespace {

class LocationView : public ::testing::Test {
protected:
    void SetUp() override { lf::reset(); }

    // Grass under the whole view.
    void cover_with_grass() {
        // Every entry holds the grass sprite index plus one with no second layer; rows 0–39 by
        // columns 0–11 reach past the view's edges.
        const i32 grass = lf::add_graph_sprite(lf::solid8(116, 64, 1), lf::palette(11));
        for (i32 r = 0; r < 40; ++r)
            for (i32 k = 0; k < 12; ++k) tile_map[r][k] = {static_cast<u8>(grass + 1), 0};
    }
};

// ---------------------------------------------------------------- water

class Water : public LocationView {
protected:
    void SetUp() override {
        LocationView::SetUp();
        lf::add_graph_sprite(lf::solid8(1, 1, 1), 0);  // entry 0: the water names its entry itself
        picture_builder::grid g(256, std::vector<int>(256));
        // Indices run 1 to 200, never 0; at (150, 10) the index is 1 + 1080 % 200 = 81, the colour
        // the still-water test expects.
        for (i32 y = 0; y < 256; ++y)
            for (i32 x = 0; x < 256; ++x) g[y][x] = 1 + (x * 7 + y * 3) % 200;
        water_tileset = static_cast<u32>(lf::add_graph_sprite(picture_builder::encode(g, 1), lf::palette(15)));
        // Only block row 1, column 0 is water, so the tests below look at block_y(1) and
        // block_x(0).
        water_mask[1][0] = 1;
    }
    // Screen position of water block (i, j).
    static i32 block_x(i32 j) { return view_offset_x + 256 * j; }
    // Each water block is 256 pixels square on screen, placed from the view offset.
    static i32 block_y(i32 i) { return view_offset_y + 256 * i; }
};

// One draw advances both ripple_phase and ripple_scroll to 1 and copies water_frame unchanged into
// the water block; the block beside it and the block above stay background.
TEST_F(Water, AnimatedWaterCopiesTheRippledPictureIntoEveryVisibleBlock) {
    animated_water = 1;
    lf::draw();
    EXPECT_EQ(ripple_phase, 1);
    EXPECT_EQ(ripple_scroll, 1);
    for (auto [dx, dy] : {std::pair{150, 10}, {200, 200}, {255, 255}})
        EXPECT_EQ(lf::pixel(block_x(0) + dx, block_y(1) + dy), water_frame[dy][dx]);
    EXPECT_EQ(lf::pixel(block_x(1) + 10, block_y(1) + 10), lf::background) << "no water there";
    EXPECT_EQ(lf::pixel(block_x(0) + 150, block_y(0) + 100), lf::background);
}

TEST_F(Water, TheRippleScrollsItsRowsUnlessABlockByteHasBit0x80) {
    animated_water = 1;
    // After two draws the matching routine is called once more by hand; the test expects
    // water_frame then to equal what the draw left, so flags 0x81 must take the plain ripple and
    // 0x01 the scrolling one.
    for (u32 flags : {0x01u, 0x81u}) {
        water_flags = flags;
        lf::draw();
        lf::draw();
        std::vector<u16> drawn(&water_frame[0][0], &water_frame[0][0] + 256 * 256);
        if (flags & 0x80)
            water_ripple();
        else
            water_ripple_scroll();
        EXPECT_EQ(drawn, std::vector<u16>(&water_frame[0][0], &water_frame[0][0] + 256 * 256)) << flags;
    }
}

TEST_F(Water, StillWaterDrawsItsSpriteTintedIntoEachBlock) {
    // Without animated_water the block shows the water sprite through the tinted palette, here
    // index 81 at (150, 10).
    game_ticks = 12000;
    lf::draw();
    EXPECT_EQ(lf::pixel(block_x(0) + 150, block_y(1) + 10),
              tinted_palette(lf::palette(15))->colour[1 + (150 * 7 + 10 * 3) % 200]);
}

TEST_F(Water, ALocationWithoutWaterLeavesTheRippleAlone) {
    // A water_tileset of 0 skips the ripple entirely, so phase 5 and scroll 255 survive the draw;
    // with a tileset, one draw moves them to 6 and 0.
    water_tileset = 0;
    ripple_phase = 5;
    ripple_scroll = 255;
    lf::draw();
    EXPECT_EQ(ripple_phase, 5);
    EXPECT_EQ(ripple_scroll, 255);
    water_tileset = 2;
    lf::draw();
    EXPECT_EQ(ripple_phase, 6);
    EXPECT_EQ(ripple_scroll, 0) << "back to 0 at 256";
}

// A map narrower than the view shows it from a negative view position; the
// blocks left of the map's first column are not water.
TEST_F(Water, AViewLeftOfTheMapFindsNoBlocksBeforeTheFirstColumn) {
    // Capping the view at 600 makes a map narrower than the view, so looking at column 100 puts
    // view_x below zero.
    view_max_x = 600;
    lf::look_at(100, 32);
    ASSERT_LT(view_x, 0);
    water_mask[0][31] = 1;
    lf::draw();
    EXPECT_EQ(lf::pixel(block_x(0) - 10, block_y(1) + 10), lf::background);
    EXPECT_NE(lf::pixel(block_x(0) + 10, block_y(1) + 10), lf::background);
}

// ---------------------------------------------------------------- the frame

TEST_F(LocationView, TheBagStripStopsTheViewAtRow638) {
    // Without the strip the last drawn row is 708; column 139 belongs to the side panel and stays
    // background.
    cover_with_grass();
    lf::draw();
    EXPECT_NE(lf::pixel(500, 708), lf::background);
    EXPECT_EQ(lf::pixel(500, 709), lf::background);
    EXPECT_EQ(lf::pixel(139, 300), lf::background) << "the side panel";
    bag_strip_unit = bag_strip_saved = 1;
    lf::draw();
    EXPECT_NE(lf::pixel(500, 638), lf::background);
    EXPECT_EQ(lf::pixel(500, 639), lf::background);
}

TEST_F(LocationView, EveryFrameDrawsTheTwoFlickerLevels) {
    // Restoring the seed and drawing twice reproduces the draw's first two random values: green is
    // 8 to 11 and red 16 to 23, and the draw takes them before any other.
    for (i32 k = 0; k < 20; ++k) {
        const u32 before = random_seed;
        lf::draw();
        random_seed = before;
        const i32 green = random_next() % 4 + 8;
        const i32 red = random_next() % 8 + 16;
        ASSERT_EQ(tile_flicker_green, green);
        ASSERT_EQ(tile_flicker_red, red);
    }
}

// Both corners of the band in map pixels, whether it is drawn, and the width and height it should
// cover.
struct band_case {
    const char* name;
    i32 x0, y0, x1, y1;
    bool drawn;
    i32 w, h;
};

TEST_F(LocationView, TheRubberBandIsFourLinesOnTheGround) {
    // The corners may come in either order: 303 down to 300 still spans 4 columns. A 3 x 3 drag
    // draws nothing.
    const band_case cases[] = {
        {"3 wide, 10 high", 303, 310, 300, 300, true, 4, 11},
        {"one row apart, 5 columns", 300, 300, 305, 301, true, 6, 2},
        {"3 x 3", 300, 300, 303, 303, false, 0, 0},
    };
    for (const band_case& c : cases) {
        band_drag = 5;
        band_x0 = c.x0;
        band_y0 = c.y0;
        band_x1 = c.x1;
        band_y1 = c.y1;
        lf::draw();
        i32 count = 0;
        for (const u16 p : lf::frame()) count += p == band_colour;
        // Map point (300, 300) on screen, the band's top-left corner in every drawn case.
        const i32 x = 300 + view_offset_x, y = 300 + view_offset_y;
        if (!c.drawn) {
            EXPECT_EQ(count, 0) << c.name;
            continue;
        }
        // Two full rows and the side columns between them: 4 x 11 gives 2·4 + 2·9 = 26 pixels,
        // while a band two rows high has only its two rows, 12 pixels for width 6.
        const i32 edge = c.h > 2 ? 2 * c.w + 2 * (c.h - 2) : 2 * c.w;
        EXPECT_EQ(count, edge) << c.name;
        EXPECT_EQ(lf::pixel(x, y), band_colour) << c.name;
        EXPECT_EQ(lf::pixel(x + c.w - 1, y + c.h - 1), band_colour) << c.name;
        EXPECT_EQ(lf::pixel(x + c.w, y), lf::background) << c.name;
    }
    band_drag = 0;
}

TEST_F(LocationView, APausedOrdersDestinationBlinks) {
    lf::set_interface_image(178, lf::solid8(8, 8, 3), lf::palette(32));
    unit* u = lf::add_human(0, 30, 8, lf::add_human_frame({}), lf::palette(9));
    lf::make_group(0, 0, 1);
    selection[0] = u;
    u->mode = order_go;
    u->dest_row = 34;
    u->dest_col = 10;
    i32 x, y;
    cell_to_pixel(&x, &y, 34, 10);
    // The marker's checked pixel lies (−127, −144) from the destination cell's map pixel, after
    // the view offset.
    x += view_offset_x - 127;
    y += view_offset_y - 144;
    game_paused = 1;
    // Bit 4 of the tick decides the blink: 3604, 3605, 3607 and 3612 show the marker, 3608 and
    // 3611 do not.
    for (i32 tick : {3604, 3605, 3607, 3608, 3611, 3612}) {
        game_ticks = tick;
        lf::draw();
        EXPECT_EQ(lf::pixel(x, y) == lf::colour(32, 3), (tick & 4) != 0) << "tick " << tick;
    }
    game_ticks = 3604;
    u->mode = order_attack;
    lf::draw();
    EXPECT_NE(lf::pixel(x, y), lf::colour(32, 3)) << "no marker for an attack";
    u->mode = order_go;
    game_paused = 0;
    lf::draw();
    EXPECT_NE(lf::pixel(x, y), lf::colour(32, 3)) << "only while paused";
}

// ---------------------------------------------------------------- who is where

class Occupancy : public LocationView {
protected:
    // A unit whose figure is a 20 x 20 block of its own palette, drawn at
    // screen (300, 300), standing on (row, col).
    unit* figure(i32 index, i32 slot, i32 row, i32 col) {
        // The frame's only layer is a 20 x 20 block of index 5, so its pixels read back as the
        // given palette slot.
        unit* u = lf::add_human(index, row, col, lf::add_human_frame({{0, lf::solid8(20, 20, 5)}}), lf::palette(slot));
        u->sprite_x = 300 - view_offset_x;
        u->sprite_y = 300 - view_offset_y;
        return u;
    }
};

TEST_F(Occupancy, AnIndoorCellThatNamesNoBuildingCountsAsOutdoors) {
    // Zones 0 and 63 both leave the unit drawn in palette 21 and found under the probe.
    for (u32 zone : {0u, 63u}) {
        lf::reset();
        unit* u = figure(1, 21, 30, 8);
        lf::make_group(1, 1, 1);
        cell_at(30, 8) = cell_indoors | (zone << cell_zone_shift);
        hit_probe = {305, 305};
        lf::draw();
        EXPECT_EQ(lf::palette_of(lf::pixel(305, 305)), 21) << "zone " << zone;
        EXPECT_EQ(hovered_unit, unit_id_of(u)) << "zone " << zone;
    }
}

TEST_F(Occupancy, ABuildingHoldsAHundredUnitsAndTheNextStandsOutdoors) {
    for (i32 k = 1; k <= 101; ++k) {
        // Alternating palettes 21 and 22 tell the 101st unit (22) apart from the 100th (21) on the
        // shared pixel.
        figure(k, 21 + k % 2, 30, 8);
        cell_at(30, 8) = cell_indoors | (1u << cell_zone_shift);
    }
    lf::make_group(1, 1, 101);
    lf::draw();
    // The building's count stops at 100 and the one left over is counted outside.
    EXPECT_EQ(building_unit_counts[0], 100);
    EXPECT_EQ(outside_unit_count, 1);
    EXPECT_EQ(lf::palette_of(lf::pixel(305, 305)), 21 + 101 % 2) << "the 101st, drawn outdoors";
}

TEST_F(Occupancy, APlayersUnitBehindAWallShowsThroughIt) {
    lf::object_set_data wall;
    wall.body = lf::solid8(100, 200, 2);
    lf::set_object_set(30, wall);
    // The wall's foot lies below the unit's, so the wall is drawn over it and hides it unless the
    // unit shows through.
    lf::add_map_object(30, 280 - view_offset_x, 300 - view_offset_y, lf::palette(23));  // foot 500, below the unit's 450
    // Unit 0 heads group 0, making unit 1 a member of that group.
    lf::add_human(0, 40, 12, lf::add_human_frame({}), lf::palette(9));
    figure(1, 21, 30, 8);
    lf::make_group(0, 0, 2);
    cell_at(30, 8) |= cell_see_through;
    lf::draw();
    const u16 unit_colour = lf::colour(21, 5), wall_colour = lf::colour(23, 2);
    // Showing through blends both colours: each is halved by half_colour_table and the halves are
    // added.
    EXPECT_EQ(lf::pixel(305, 305), static_cast<u16>(half_colour_table[unit_colour] + half_colour_table[wall_colour]));
    EXPECT_EQ(see_through_count, 1);
    cell_at(30, 8) &= ~cell_see_through;
    lf::draw();
    EXPECT_EQ(lf::pixel(305, 305), wall_colour);
    // Splitting the group moves unit 1 to group 1, so the same flag no longer lets it show
    // through.
    lf::make_group(0, 0, 1);
    lf::make_group(1, 1, 1);
    cell_at(30, 8) |= cell_see_through;
    lf::draw();
    EXPECT_EQ(lf::pixel(305, 305), wall_colour) << "only the hero's group shows through";
}

}  // namespace

/*
 * These tests check how the camera keeps its view inside the map's limits and turns it into
 * drawing offsets. center_view and scroll_view move view_x and view_y, the view's top-left in map
 * pixels. Each one keeps the view between the lower limits (116 across, 32 down) and the upper
 * limits less the view size: 884 across and 708 down, as the expected values show.
 * update_view_offsets then gives view_offset_x as 140 minus view_x and view_offset_y as minus
 * view_y. While the bag strip lifts the picture, 69 more is subtracted from view_offset_y.
 * Centring and moving also refresh the view's cell and tile.
 */
#include <gtest/gtest.h>

#include "items/held_item.h"
#include "shell/input.h"
#include "support/location_fixture.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "view/camera.h"
#include "world/geometry.h"

namespace lf = location_fixture;

namespace {

class Camera : public ::testing::Test {
protected:
    // The limits are set to a map of 5000 by 3000 pixels, so clamping can be seen from both sides.
    void SetUp() override {
        lf::reset();
        view_min_x = 116;
        view_max_x = 5000;
        view_max_y = 3000;
    }
    void view_at(i32 x, i32 y) {
        view_x = x;
        view_y = y;
    }
    void point_at(i32 x, i32 y) {
        mouse_x = x;
        mouse_y = y;
    }
};

struct centre_case {
    const char* name;
    i32 x, y;
    i32 view_x, view_y;
};

// Centring (2000, 1500) gives a view at (1488, 1116), so the point appears at screen (2000 + 140 -
// 1488, 1500 - 1116), which is (652, 384). Points near a corner are clamped to the limits instead.
TEST_F(Camera, CentringKeepsTheViewInsideTheMapsLimits) {
    const centre_case cases[] = {
        {"in the middle: the point at screen (652, 384)", 2000, 1500, 1488, 1116},
        {"near the top-left", 300, 200, 116, 32},
        {"near the bottom-right", 4990, 2990, 5000 - 884, 3000 - 708},
        {"left edge only", 100, 1500, 116, 1116},
    };
    for (const centre_case& c : cases) {
        band_drag = 5;
        center_view(c.x, c.y);
        EXPECT_EQ(view_x, c.view_x) << c.name;
        EXPECT_EQ(view_y, c.view_y) << c.name;
        EXPECT_EQ(band_drag, 0) << c.name << ": a band being dragged is dropped";
        EXPECT_EQ(view_offset_x, 140 - view_x) << c.name;
        EXPECT_EQ(view_offset_y, -view_y) << c.name;
    }
}

// When the upper limit less the view size falls below the lower limit, the expected values show
// the upper clamp winning far from the origin and the lower clamp winning near it.
TEST_F(Camera, AMapNarrowerThanTheViewEndsLeftOfItsLowerBound) {
    view_max_x = 600;
    view_max_y = 500;
    center_view(3000, 3000);
    EXPECT_EQ(view_x, 600 - 884);
    EXPECT_EQ(view_y, 500 - 708);
    center_view(0, 0);
    EXPECT_EQ(view_x, 116);
    EXPECT_EQ(view_y, 32);
}

TEST_F(Camera, CentringFindsTheViewCellAndTheTileBeforeIt) {
    center_view(2000, 1500);
    i32 row, col;
    pixel_to_cell(&row, &col, view_x, view_y);
    EXPECT_EQ(view_cell_row, row);
    EXPECT_EQ(view_cell_col, col);
    pixel_to_tile(&row, &col, view_x, view_y);
    // The view's tile is one row and one column before the tile under the view's corner, and it
    // stops at 0 at the map's top-left.
    EXPECT_EQ(view_tile_row, row - 1);
    EXPECT_EQ(view_tile_col, col - 1);
    center_view(0, 0);
    pixel_to_tile(&row, &col, view_x, view_y);
    EXPECT_EQ(view_tile_row, row > 0 ? row - 1 : 0);
    EXPECT_EQ(view_tile_col, col > 0 ? col - 1 : 0);
}

TEST_F(Camera, CentringWithTheBagStripOpenLiftsThePicture) {
    bag_strip_unit = bag_strip_saved = 1;
    center_view(2000, 1500);
    EXPECT_EQ(view_offset_y, -view_y - 69);
}

struct offset_case {
    const char* name;
    i32 saved, open, view_y;
    i32 lift;
};

// The lift applies while the strip is open. It also applies while the strip is saved but closed,
// unless the view is already at the bottom limit.
TEST_F(Camera, OffsetsLiftThePictureWhileTheBagStripIsSaved) {
    const offset_case cases[] = {
        {"no strip", 0, 0, 1000, 0},
        {"strip open", 1, 1, 1000, 69},
        {"strip open at the bottom", 1, 1, 3000 - 708, 69},
        {"saved, closed, at the bottom", 1, 0, 3000 - 708, 0},
        {"saved, closed, above the bottom", 1, 0, 1000, 69},
    };
    for (const offset_case& c : cases) {
        bag_strip_saved = c.saved;
        bag_strip_unit = c.open;
        view_at(500, c.view_y);
        update_view_offsets();
        EXPECT_EQ(view_offset_x, 140 - 500) << c.name;
        EXPECT_EQ(view_offset_y, -c.view_y - c.lift) << c.name;
    }
}

struct scroll_case {
    const char* name;
    i32 mouse_x, mouse_y;
    i32 from_x, from_y;
    i32 to_x, to_y;
};

// Only column 0 and 1023 and row 0 and 767 scroll. Each moves the view 57 pixels across or 32
// down, then clamps it to the limits. A pointer one pixel in moves nothing.
TEST_F(Camera, OnlyTheOutermostPixelScrollsWithinTheLimits) {
    const scroll_case cases[] = {
        {"left edge at the left limit", 0, 300, 116, 1000, 116, 1000},
        {"left edge", 0, 300, 1000, 1000, 943, 1000},
        {"right edge", 1023, 300, 1000, 1000, 1057, 1000},
        {"top-left corner pixel", 0, 0, 1000, 1000, 943, 968},
        {"bottom-right corner pixel", 1023, 767, 1000, 1000, 1057, 1032},
        {"one pixel in from the left", 1, 300, 1000, 1000, 1000, 1000},
        {"one pixel in from the bottom", 500, 766, 1000, 1000, 1000, 1000},
        {"left edge close to the limit", 0, 300, 150, 1000, 116, 1000},
        {"right edge close to the limit", 1023, 300, 5000 - 884 - 10, 1000, 5000 - 884, 1000},
        {"top edge close to the limit", 500, 0, 1000, 40, 1000, 32},
        {"bottom edge close to the limit", 500, 767, 1000, 3000 - 708 - 5, 1000, 3000 - 708},
    };
    for (const scroll_case& c : cases) {
        view_at(c.from_x, c.from_y);
        point_at(c.mouse_x, c.mouse_y);
        scroll_view();
        EXPECT_EQ(view_x, c.to_x) << c.name;
        EXPECT_EQ(view_y, c.to_y) << c.name;
    }
}

TEST_F(Camera, HoldingAnItemStopsEdgeScrolling) {
    cursor_mode = cursor_item_held;
    view_at(1000, 1000);
    point_at(0, 0);
    scroll_view();
    EXPECT_EQ(view_x, 1000);
    EXPECT_EQ(view_y, 1000);
}

TEST_F(Camera, ScrollingRecomputesTheViewCellOnlyWhenTheViewMoves) {
    view_at(1000, 1000);
    // The -7 marks show whether the view cell was recomputed. A scroll that does not move the view
    // must leave them as they are.
    view_cell_row = view_cell_col = -7;
    point_at(500, 300);
    scroll_view();
    EXPECT_EQ(view_cell_row, -7) << "nothing moved, nothing recomputed";
    point_at(1023, 300);
    scroll_view();
    i32 row, col;
    pixel_to_cell(&row, &col, view_x, view_y);
    EXPECT_EQ(view_cell_row, row);
    EXPECT_EQ(view_cell_col, col);
}

TEST_F(Camera, TheLiftedViewMayScrollHigherUntilTheStripCloses) {
    bag_strip_saved = bag_strip_unit = 1;
    view_at(1000, -20);
    point_at(500, 0);
    scroll_view();
    // While the picture is lifted, the top limit drops from 32 to 32 - 69, which is -37.
    EXPECT_EQ(view_y, -37) << "with the picture lifted, -37 shows the top row 32 shows without";
    // The strip closed with the view at the bottom: the lift is gone and a
    // view above 32 is pulled back by the next scroll even without an edge.
    view_max_y = 671;
    bag_strip_unit = 0;
    point_at(500, 300);
    scroll_view();
    EXPECT_EQ(view_y, 32);
    update_view_offsets();
    EXPECT_EQ(view_offset_y, -32);
}

}  // namespace

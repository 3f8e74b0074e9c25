// Numbers from map files, sprite archives and saves index the drawing's
// tables; out of range they read as "none" (or the nearest sensible value),
// and nothing is read outside its table.
#include <gtest/gtest.h>

#include <cstring>

#include "data/game_data.h"
#include "data/settings.h"
#include "gfx/lit_tile.h"
#include "gfx/tint.h"
#include "shell/game_state.h"
#include "support/location_fixture.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/location_view.h"
#include "view/unit_figure.h"
#include "world/location_map.h"

namespace lf = location_fixture;

namespace {

// view_main_pass is raised for drawing in each test and lowered again in TearDown, so other suites
// never see it set.
class BadData : public ::testing::Test {
protected:
    void SetUp() override {
        lf::reset();
        view_main_pass = 1;
    }
    void TearDown() override { view_main_pass = 0; }
};

TEST_F(BadData, AFigureLayerOutsideItsFrameIsEmpty) {
    const u32 frame = lf::add_human_frame({{0, lf::solid8(10, 10, 7)}, {49, lf::solid8(30, 4, 8)}});
    // Layer 49's picture offset now names bytes beyond the frame.
    u8* record = human_frame_pointers[frame];
    const u16 beyond = static_cast<u16>(human_frame_sizes[frame] - 2);
    std::memcpy(record + 224 + 4 * 49, &beyond, 2);
    unit* u = lf::add_human(1, 30, 8, frame, lf::palette(9));
    u->body_type = 1;
    draw_unit(lf::frame().data(), u, 300, 200);
    EXPECT_EQ(lf::pixel(300, 200), lf::background);
    // A frame record far past the loaded frames must also draw nothing and must not read outside
    // the table.
    u->frame_record = 5000;
    draw_unit(lf::frame().data(), u, 300, 200);
    EXPECT_EQ(lf::pixel(300, 200), lf::background) << "a frame number beyond HEROES.RES";
}

TEST_F(BadData, ACreatureOfNoSetOrFrameIsNotDrawn) {
    lf::creature_frame_data f;
    f.picture = lf::solid8(10, 10, 3);
    lf::set_creature_set(4, {f});
    unit* u = lf::add_creature(1, 'W', 4, 30, 8, 0, lf::palette(6));
    // Three cases: set 40 and set -3 are outside the creature sets, and record 512 is far past set
    // 4's single frame.
    for (auto [set, record] : {std::pair<i8, u32>{40, 0}, {-3, 0}, {4, 512}}) {
        u->body_type = set;
        u->frame_record = record;
        draw_unit(lf::frame().data(), u, 300, 200);
        EXPECT_EQ(lf::pixel(300, 200), lf::background) << int{set} << " " << record;
    }
}

TEST_F(BadData, AnObjectFrameBeyondItsKindShowsTheFirstFrame) {
    lf::object_set_data d;
    d.body = lf::solid8(20, 20, 6);
    lf::set_object_set(30, d);
    const i32 o = lf::add_map_object(30, 300 - view_offset_x, 300 - view_offset_y, lf::palette(23));
    // Frame 200 does not exist for this kind, so the first frame is drawn and the body's colour 6
    // in palette 23 shows at (305, 305).
    map_objects[o].frame = 200;
    lf::draw();
    EXPECT_EQ(lf::pixel(305, 305), lf::colour(23, 6));
}

TEST_F(BadData, ALightLevelBeyondTheMasksLeavesTheTileUnlit) {
    const i32 grass = lf::add_graph_sprite(lf::solid8(114, 64, 1), lf::palette(11));
    tile_map[4][3] = {static_cast<u8>(grass + 1), 0};
    // Light level 200 lies beyond the masks. The tile is then drawn with only the time of day's
    // tint, shown by colour 1 of the tinted palette.
    light_map[4][3] = 200;
    game_ticks = 12000;
    lf::draw();
    EXPECT_EQ(lf::pixel(view_offset_x + 3 * 116 + 10, view_offset_y + 4 * 32 + 10),
              tinted_palette(lf::palette(11))->colour[1]);
}

TEST_F(BadData, AFootFarBelowTheScreenIsDrawnLast) {
    unit* tall = lf::add_human(1, 30, 8, lf::add_human_frame({{0, lf::solid8(20, 20, 5)}}), lf::palette(21));
    unit* front = lf::add_human(2, 30, 8, lf::add_human_frame({{0, lf::solid8(20, 20, 5)}}), lf::palette(22));
    lf::make_group(1, 1, 2);
    // Both figures stand on the same pixel. A sprite height of 60000 puts the tall figure's foot
    // far below the screen, so it is drawn last and its palette 21 covers the other figure's.
    tall->sprite_height = 60000;
    for (unit* u : {tall, front}) {
        u->sprite_x = 300 - view_offset_x;
        u->sprite_y = 300 - view_offset_y;
    }
    lf::draw();
    EXPECT_EQ(lf::palette_of(lf::pixel(305, 305)), 21);
}

TEST_F(BadData, AWaterSetBeyondTheDirectoryIsNoWater) {
    // The water set index 5000 is past the directory. Both the still and the animated drawing must
    // leave the pixel as background and keep ripple_phase at 0.
    water_tileset = 5000;
    water_mask[0][1] = 1;
    for (i32 animated : {0, 1}) {
        animated_water = animated;
        lf::draw();
        EXPECT_EQ(lf::pixel(view_offset_x + 300, view_offset_y + 100), lf::background) << animated;
        EXPECT_EQ(ripple_phase, 0) << animated;
    }
}

}  // namespace

// The sample world's world map: the party walks the meadow from the
// village to the forest and arrives at each of the two places.
//
// HEDRAN_SAMPLE_SCREENS=<folder> writes the screens as PNG files there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/interface_pictures.h"
#include "data/sprite_cache.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/shell_harness.h"
#include "support/frame_support.h"
#include "support/harness/sample_screens.h"
#include "support/sample_run.h"
#include "sample/sample_world.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_map.h"
#include "support/harness/startup_harness.h"
#include "support/unit_records.h"
#include "ui/frame.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace sw = sample_world;
using test_support::save_screen;

constexpr float forest_x = sw::cell_left(sw::forest_col) + 13, forest_y = sw::cell_top(sw::forest_row) + 14;

// A copy of the sample world of its own for every test here.
const std::string& sample_folder() {
    static test_support::temp_folder folder;
    static const bool copied = test_support::copy_sample_world(folder.path());
    EXPECT_TRUE(copied);
    return folder.path();
}

class SampleWorldMap : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        std::strcpy(data_dir, sample_folder().c_str());
        frame_support::open_test_display(green_mask_565);
        ASSERT_EQ(start_up(16), 1) << exit_message;
        ASSERT_EQ(read_worldmap_res(), 1);
        ASSERT_EQ(load_interf_res(), 1);
        test_support::reset_unit_records();
        player_group->count = 1;
        test_support::make_human(0);
        std::memcpy(world_map, world_map_layout, world_map_bytes);
        game_mode = mode_in_game;
        panel_mode = panel_world_map;
        current_location = -1;
        ship_location = 0;
        sprite_queue_length = 0;
        travel_steps_left = 0;
        // As leaving the village to the world map finds it.
        i32 row = 0, col = 0;
        ASSERT_EQ(find_world_cell(sw::village_location, &row, &col), 1);
        ASSERT_EQ(row, sw::village_row);
        ASSERT_EQ(col, sw::village_col);
        reveal_location(sw::village_location);
        reveal_world_cells(row, col);
        update_party_cell();
    }
    void TearDown() override {
        close_display();
        game_mode = mode_main_menu;
        panel_mode = panel_map;
        data_files_test::TearDown();
    }
    // The travel frames are drawn off screen; only the views that are
    // looked at go through the frame renderer.
    int walk_to(float x, float y) {
        order_travel(static_cast<i32>(x), static_cast<i32>(y));
        std::vector<u16> scratch(1024 * 768);
        set_surface_width(1024);
        int frames = 0;
        while (travel_steps_left != 0 && frames++ < 1000) world_map_frame(scratch.data());
        return frames;
    }
};

TEST_F(SampleWorldMap, TheRoadLeadsFromTheVillageToTheForestAndNoFurther) {
    mouse_x = 600;
    mouse_y = 600;
    render_frame();
    save_screen("world_map_village");
    EXPECT_GT(walk_to(forest_x, forest_y), 0);
    EXPECT_EQ(party_map_x, forest_x);
    EXPECT_EQ(party_map_y, forest_y);
    EXPECT_EQ(party_cell_row, sw::forest_row);
    EXPECT_EQ(party_cell_col, sw::forest_col);
    EXPECT_TRUE(world_cell(sw::forest_row, sw::forest_col)[cell_flags] & world_explored);
    save_screen("world_map_forest");
    // The mountains south of the meadow stop the party at its edge.
    walk_to(forest_x, 500);
    EXPECT_EQ(party_map_y, static_cast<float>(sw::cell_top(sw::meadow_rows[1]) + 27));
    EXPECT_EQ(party_map_x, forest_x);
}

TEST_F(SampleWorldMap, ArrivingInTheForestShowsItsPictureThenEntersTheThicket) {
    walk_to(forest_x, forest_y);
    arrive_at_location(0);
    EXPECT_EQ(sprite_queue_length, -fallback_location);
    EXPECT_EQ(player_group->home_row_min, 137);  // the thicket's centre: the marker stands mid-cell
    EXPECT_EQ(player_group->home_col_min, 45);
    EXPECT_EQ(player_group->entry_facing, 4);
    render_frame();
    save_screen("arrival_forest");
    EXPECT_EQ(picture_shown, 2);
    in_game_tick(0);
    EXPECT_EQ(current_location, fallback_location);
}

TEST_F(SampleWorldMap, TheVillagesIconNamesItUnderThePointerAndLeadsIntoIt) {
    mouse_x = sw::cell_left(sw::village_col) + 12;
    mouse_y = sw::cell_top(sw::village_row) + 20;
    render_frame();
    EXPECT_EQ(hovered_location, sw::village_location);
    arrive_at_location(hovered_location);
    EXPECT_EQ(sprite_queue_length, -sw::village_location);
    EXPECT_EQ(player_group->home_row_min, 118);
    EXPECT_EQ(player_group->home_col_min, 30);
    render_frame();
    save_screen("arrival_village");
    EXPECT_EQ(picture_shown, 2);
    const u16* screen = plat::headless::screen_pixels().data();
    EXPECT_NE(screen[100 * 1024 + 512], 0);
}

// Known from the start, seen from afar: the heath where the clan's raiders
// ride, the road to Dubki and the hamlet, whose icon names it under the
// pointer. The thicket's cell in the heath is not known yet.
TEST_F(SampleWorldMap, TheHeathAndTheRoadToDubkiAreKnownFromTheStartTheThicketAndDubkisIconAreNot) {
    const auto known = [](int row, int col) { return (world_cell(row, col)[cell_flags] & (world_seen | world_explored)) != 0; };
    for (int row = 9; row <= 12; ++row)
        for (int col = 3; col <= 5; ++col) EXPECT_EQ(known(row, col), row != 11 || col != 4) << row << ", " << col;
    for (int col = 6; col <= 14; ++col) EXPECT_TRUE(known(11, col)) << col;
    EXPECT_FALSE(known(sw::forest_row, sw::forest_col));
    EXPECT_FALSE(known(12, 1));
    // Dubki (location 16) stands on (11, 14), its icon hidden until the
    // headman tells of the hamlet.
    ASSERT_EQ(world_cell(11, 14)[cell_icon], 16);
    EXPECT_NE(world_cell(11, 14)[cell_flags] & world_icon_hidden, 0);
    mouse_x = sw::cell_left(14) + 16;  // over a cottage
    mouse_y = sw::cell_top(11) + 20;
    render_frame();
    save_screen("world_map_known_from_the_start");
    EXPECT_EQ(hovered_location, 0);
}

// East of Dubki the sand track leads on to the desert clan's camp (location
// 18), the one cell that names it; its icon, hidden until the headman tells
// of the camp, then names it under the pointer.
TEST_F(SampleWorldMap, TheSandTrackLeadsOnFromDubkiToTheClansCamp) {
    namespace clan = sw::clan;
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 32; ++col)
            EXPECT_EQ(world_cell(row, col)[cell_icon] == clan::camp, row == clan::camp_row && col == clan::camp_col)
                << row << ", " << col;
    EXPECT_NE(world_cell(clan::camp_row, clan::camp_col)[cell_flags] & world_icon_hidden, 0);
    const float camp_x = sw::cell_left(clan::camp_col) + 13, camp_y = sw::cell_top(clan::camp_row) + 14;
    walk_to(sw::cell_left(clan::hamlet_col) + 13, camp_y);
    EXPECT_EQ(party_cell_col, clan::hamlet_col);
    walk_to(camp_x, camp_y);
    EXPECT_EQ(party_map_x, camp_x);
    EXPECT_EQ(party_cell_row, clan::camp_row);
    EXPECT_EQ(party_cell_col, clan::camp_col);
    // Beyond the camp the sand ends.
    walk_to(camp_x + 60, camp_y);
    EXPECT_EQ(party_map_x, static_cast<float>(sw::cell_left(clan::camp_col) + 25));
    mouse_x = sw::cell_left(clan::camp_col) + 6;  // over a tent
    mouse_y = sw::cell_top(clan::camp_row) + 20;
    render_frame();
    EXPECT_EQ(hovered_location, 0);
    reveal_location(clan::camp);
    render_frame();
    save_screen("world_map_camp");
    EXPECT_EQ(hovered_location, clan::camp);
}

}  // namespace

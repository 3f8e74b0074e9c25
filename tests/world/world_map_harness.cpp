/*
 * Builds the shared scene for the world-map tests. SetUp writes the start-up files, a GRAPH.RES
 * whose 256 colours are each 0x4000 | index, and an INTERF.RES of one-colour sprites, then runs
 * start_up and load_interf_res, resets the world globals, installs the fixture's world and places
 * the party at (300, 300). Tests change the scene with use_world and place_party and draw with
 * frame. TearDown puts back the surface width, the full 1024 x 768 clip and empty draw lists
 * before the base cleanup, so each test starts from the same drawing state.
 */
#include "world_map_harness.h"

#include <cstring>

#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/frame_support.h"
#include "support/graph_res_writer.h"
#include "support/interface_res_writer.h"
#include "support/picture_writer.h"
#include "support/startup_set.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "view/cursor.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace world_test {

namespace fs = frame_support;

// Setting bit 14 above the index gives each of the 256 indices its own colour; index 10, for
// example, becomes 0x400A.
u16 palette_colour(int index) { return static_cast<u16>(0x4000 | index); }

u16 darkened_colour(int index) {
    u16 colour = palette_colour(index);
    // Tints the one colour in place with tint_rows_for(-20, -20, -20).
    tint_colours(&colour, &colour, 1, tint_rows_for(-20, -20, -20));
    return colour;
}

namespace {

// Each picture is filled with one palette index, so the colour at a pixel tells which picture
// covers it; image 4, at 884 x 708, is the world picture.
fixture::interf_res_contents test_pictures() {
    fixture::interf_res_contents set;
    auto add = [&](int image, std::vector<u8> picture) { set.pictures.push_back({image, 0, std::move(picture)}); };
    add(4, fs::solid_sprite8(884, 708, world_index));
    add(179, fs::solid_sprite8(15, 15, party_index));
    add(266, fs::solid_sprite8(15, 15, ship_index));
    add(235, fs::solid_sprite8(26, 28, raiders_index));
    add(254, fs::solid_sprite8(icon_size, icon_size, village_icon_index));
    add(233, fs::solid_sprite8(icon_size, icon_size, crossing_icon_index));
    return set;
}

// Puts back every global a world test may change; random_seed is fixed at 12345, so random draws
// repeat from test to test.
void reset_world_state() {
    test_support::reset_unit_records();
    std::memset(raider_parties, 0, sizeof raider_parties);
    std::memset(visited_locations, 0, sizeof visited_locations);
    const i32 pool[random_location_pool_size] = {45, 50, 51, 52, 53, 54};
    std::memcpy(random_location_pool, pool, sizeof pool);
    player_group->count = 1;
    test_support::make_human(0);
    current_location = -1;
    ship_location = 0;
    picture_shown = 0;
    sprite_queue_length = 0;
    status_timer = 0;
    game_ticks = 1;
    travel_steps_left = 0;
    travel_step_x = travel_step_y = 0;
    travel_target_x = travel_target_y = 0;
    hovered_location = 0;
    view_top = 0;
    random_seed = 12345;
}

}  // namespace

void WorldMapTest::SetUp() {
    data_files_test::SetUp();
    ASSERT_TRUE(fixture::write_startup_set(dir()));
    fixture::graph_res_contents graph;
    for (int i = 0; i < 256; ++i) graph.colours[i] = palette_colour(i);
    ASSERT_TRUE(fixture::write_graph_res(dir(), graph));
    ASSERT_TRUE(fixture::write_interf_res(dir(), test_pictures()));
    // start_up reads the files written just above, so it must come after them; load_interf_res
    // then loads the test pictures.
    ASSERT_EQ(start_up(15), 1);
    ASSERT_EQ(load_interf_res(), 1);
    reset_world_state();
    use_world(world);
    place_party(300, 300);
}

void WorldMapTest::TearDown() {
    set_surface_width(1024);
    set_clip(0, 0, 1023, 767);
    empty_draw_lists();
    data_files_test::TearDown();
}

void WorldMapTest::use_world(const fixture::world_map_contents& contents) {
    world = contents;
    fixture::install_world_map(world);
}

void WorldMapTest::place_party(float x, float y) {
    party_map_x = x;
    party_map_y = y;
    // update_party_cell recomputes the party's cell from the new position, so the cell never lags
    // behind the coordinates.
    update_party_cell();
}

void WorldMapTest::frame(int x, int y) {
    set_surface_width(1024);
    // The surface width is set on every frame, and hit_probe carries the pointer position into
    // world_map_frame.
    hit_probe = {x, y};
    world_map_frame(surface.data());
}

void WorldMapTest::write_picture(const std::string& name, u16 colour) {
    ASSERT_TRUE(fixture::write_picture(dir(), name, fixture::solid_sprite16(4, 2, colour)));
}

u16 WorldMapTest::shown_picture_colour() const {
    // A one-colour picture: header, two row lengths, one literal code.
    return load_u16(sound_fill_fixed + 4 + 2 * 2 + 1);
}

}  // namespace world_test

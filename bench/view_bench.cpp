// The whole location frame of a busy location at night: terrain of two
// layers on every screen tile (half of them lit by the light map), animated
// water, about a hundred map objects (houses with their insides, trees,
// fires with flames), two hundred figures in their equipment with their
// shadows, a few missiles. Compare with BM_FrameCopyBaseline.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "data/game_data.h"
#include "data/settings.h"
#include "data/world_database.h"
#include "gfx/picture_store.h"
#include "items/item_types.h"
#include "shell/game_state.h"
#include "support/frame_support.h"
#include "support/location_fixture.h"
#include "support/picture_builder.h"
#include "support/scene_pictures.h"
#include "support/unit_records.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/location_view.h"
#include "view/map_objects.h"
#include "world/cell_map.h"
#include "world/location_map.h"

namespace {

namespace lf = location_fixture;
namespace pb = picture_builder;
namespace sp = scene_pictures;

constexpr i32 busy_night = 9000;  // night, with shadows
constexpr i32 figure_count = 200;
constexpr i32 object_count = 100;

std::vector<u8> sprite(const pb::grid& g) { return pb::encode(g, 1); }
std::vector<u8> mask(i32 w, i32 h) { return sp::ellipse_mask(w, h); }
using sp::ellipse;

void build_terrain() {
    // Both terrain layers are built once and shared by every tile; each tile_map entry stores the
    // returned sprite index plus one.
    const i32 ground = lf::add_graph_sprite(sp::diamond_tile(false), lf::palette(11));
    const i32 tufts = lf::add_graph_sprite(sp::diamond_tile(true), lf::palette(12));
    for (i32 r = 0; r < location_tile_rows; ++r)
        for (i32 k = 0; k < location_tile_cols; ++k) {
            tile_map[r][k] = {static_cast<u8>(ground + 1), static_cast<u8>(tufts + 1)};
            // Lights around a quarter of the ground, as lanterns and fires give.
            light_map[r][k] = static_cast<u8>((r % 2 == 0 && k % 2 == 0) ? 1 + (r * 7 + k) % 19 : 0);
        }
    sp::fill_tile_light_masks();
}

void build_water() {
    // A 256 x 256 water picture whose colour indices stay in 60..99; for example x = 1, y = 1
    // gives 60 + 8 = 68.
    pb::grid g(256, std::vector<int>(256));
    for (i32 y = 0; y < 256; ++y)
        for (i32 x = 0; x < 256; ++x) g[y][x] = 60 + (x * 3 + y * 5) % 40;
    water_tileset = static_cast<u32>(lf::add_graph_sprite(sprite(g), lf::palette(15)));
    // Only rows 2 and 3, columns 0 to 4, of the water mask are marked.
    for (i32 j = 0; j < 5; ++j) water_mask[2][j] = water_mask[3][j] = 1;
    water_flags = 1;
    animated_water = 1;
}

// Sets 30-33: a house, a tree, a fire with two flames and a rock.
void build_objects(std::mt19937& rng) {
    lf::object_set_data house;
    house.body = sprite(ellipse(200, 150, 100));
    house.shadow = mask(220, 70);
    house.shadow_dy = 100;
    house.front = sprite(ellipse(200, 50, 120));
    house.roof = sprite(ellipse(210, 150, 140, true));
    lf::set_object_set(30, house);
    lf::object_set_data tree;
    tree.body = sprite(ellipse(80, 140, 160, true));
    tree.shadow = mask(100, 40);
    tree.shadow_dy = 115;
    tree.frame_count = 4;
    tree.frame_delay = 3;
    lf::set_object_set(31, tree);
    lf::object_set_data fire;
    fire.body = sprite(ellipse(40, 30, 180));
    fire.flames = {{0, 5, -20}, {1, 15, -25}};
    lf::set_object_set(32, fire);
    lf::object_set_data rock;
    rock.body = sprite(ellipse(50, 40, 200));
    rock.shadow = mask(60, 20);
    rock.shadow_dy = 25;
    lf::set_object_set(33, rock);
    for (i32 i = 0; i < object_count; ++i) {
        // The hundred objects are split by index: 0-5 are houses (6), 6-55 are trees (50), 56-85
        // are rocks (30) and 86-99 are fires (14).
        const i32 set = i < 6 ? 30 : i < 56 ? 31 : i < 86 ? 33 : 32;
        const i32 x = static_cast<i32>(rng() % 1000), y = static_cast<i32>(rng() % 760);
        lf::add_map_object(set, x, y, lf::palette(20 + i % 8));
        // Indices 0..99 taken modulo 62 reach every count from 0 to 61, so every interior count is
        // cleared. This must come before the chest loop below, or it would zero the chests' counts
        // again.
        interior_sprite_counts[i % 62] = 0;
    }
    // Each chest is placed 60 pixels right of and below map object b, which holds one of the first
    // six objects added, the houses.
    for (i32 b = 0; b < 6; ++b) {
        const i32 chest = lf::add_graph_sprite(sprite(ellipse(30, 24, 210)), lf::palette(16));
        interior_sprites[b][0] = {static_cast<u32>(chest), lf::palette(16), static_cast<i16>(map_objects[b].x + 60),
                                  static_cast<i16>(map_objects[b].y + 60)};
        interior_sprite_pictures[b][0] = graph_sprite(chest);
        interior_sprite_counts[b] = 1;
    }
}

// flame_frames keeps raw pointers into these buffers, so they live at namespace scope for as long
// as drawing may use them.
std::vector<std::vector<u8>> flame_pictures;

void build_flames() {
    // Every build clears the buffers and then repoints each flame_frames entry. When the outer
    // vector grows, the inner vectors are moved and keep their storage, so earlier pointers stay
    // valid.
    flame_pictures.clear();
    for (i32 n = 0; n < flame_picture_count; ++n) {
        flame_pictures.push_back(frame_support::solid_sprite16(12, 20, static_cast<u16>(0xF800 | n)));
        flame_frames[n] = reinterpret_cast<const rle_sprite*>(flame_pictures.back().data());
    }
}

// A figure frame: a body, armour, a helmet, a sword and a shield in hand and
// carried, each with its shadow.
u32 figure_frame(i32 variant) {
    // The layers are keyed by the forms of the same item types (101, 125, 120, 130) that
    // build_figures puts into each figure's equipment.
    const i32 sword = item_type_row(101).form, shield = item_type_row(125).form;
    const i32 armour = item_type_row(120).form, helmet = item_type_row(130).form;
    // A person about 44 pixels wide and 104 high in the 256 x 150 frame.
    std::vector<lf::layer_picture> pictures = {
        {0, sprite(ellipse(44, 104, 1 + variant)), 40},
        {armour, sprite(ellipse(40, 44, 40)), 58},
        {helmet, sprite(ellipse(18, 16, 60)), 38},
        {sword, sprite(ellipse(10, 56, 80)), 60},
        {sword + 1, sprite(ellipse(8, 50, 80)), 66},
        {shield, sprite(ellipse(28, 36, 90)), 70},
        {shield + 6, sprite(ellipse(26, 34, 90)), 70},
    };
    std::vector<lf::layer_picture> shadows = {
        {0, mask(80, 24), 132}, {sword, mask(26, 8), 136}, {shield, mask(24, 10), 134}, {helmet, mask(12, 6), 132},
    };
    return lf::add_human_frame(pictures, shadows);
}

void build_figures(std::mt19937& rng) {
    u32 frames[4];
    // Four frame variants differ only in the body picture; figure i uses frames[i % 4] and palette
    // 40 + i % 10.
    for (i32 v = 0; v < 4; ++v) frames[v] = figure_frame(v);
    for (i32 i = 0; i < figure_count; ++i) {
        unit* u = lf::add_human(i, 0, 0, frames[i % 4], lf::palette(40 + i % 10));
        // Positions fall in -40..959 across and -60..659 down, so some figures start partly past
        // the left or top edge.
        u->sprite_x = static_cast<i32>(rng() % 1000) - 40;
        u->sprite_y = static_cast<i32>(rng() % 720) - 60;
        u->facing = static_cast<i8>(i % 8);
        // Odd figures have weapons drawn. Every fifth figure (i % 5 == 0), 40 of the 200, also
        // gets scale 1 and body type 2.
        u->flags = i % 2 ? unit_flag_weapons_drawn : 0;
        u->equipment[slot_main_hand] = test_support::new_item(category_melee, 101);
        u->equipment[slot_off_hand] = test_support::new_item(category_shield, 125);
        u->equipment[slot_body_armour] = test_support::new_item(category_body_armour, 120);
        u->equipment[slot_helmet] = test_support::new_item(category_helmet, 130);
        u->scale = i % 5 == 0 ? 1 : 0;
        u->body_type = static_cast<i8>(i % 5 == 0 ? 2 : 0);
    }
    // The three groups take figures 0, 1..120 and 121..199, with sizes 1 + 120 + 79 = 200.
    lf::make_group(0, 0, 1);
    lf::make_group(1, 1, 120);
    lf::make_group(2, 121, figure_count - 121);
}

void build_missiles() {
    lf::set_interface_image(40, sprite(ellipse(40, 8, 220)), lf::palette(17));
    lf::set_interface_image(41, sprite(ellipse(40, 8, 222)), lf::palette(17));
    // Ten missiles run from (200, 300) to (830, 480) in steps of 70 across and 20 down; bane is 0
    // for i = 0, 3, 6 and 9 and -1 for the rest.
    for (i32 i = 0; i < 10; ++i) {
        missiles[i].sprite = 40;
        missiles[i].x = 200.0f + 70.0f * static_cast<float>(i);
        missiles[i].y = 300.0f + 20.0f * static_cast<float>(i);
        missiles[i].bane = static_cast<i8>(i % 3 == 0 ? 0 : -1);
    }
    missile_count = 10;
    std::fill(std::begin(missile_light), std::end(missile_light), 20);
}

// Both location benchmarks call this. The reset and the fixed seed 7 give them the same scene, and
// objects take their random numbers before figures, so reordering the builders would move
// everything.
void build_busy_location() {
    lf::reset();
    std::mt19937 rng(7);
    build_terrain();
    build_water();
    build_objects(rng);
    build_flames();
    build_figures(rng);
    build_missiles();
    glowing_flames = 1;
    game_ticks = busy_night;
    lf::look_at(140, 32);
}

void BM_LocationFrameBusyNight(benchmark::State& state) {
    build_busy_location();
    for (auto _ : state) {
        draw_location_view(lf::frame().data());
        benchmark::DoNotOptimize(lf::frame().data());
        benchmark::ClobberMemory();
    }
    // The counter is read only after the timed loop, once per run.
    state.counters["figures_outdoors"] = outside_unit_count;
}
BENCHMARK(BM_LocationFrameBusyNight)->Unit(benchmark::kMicrosecond);

// The same frame with no picture kept between drawings: every figure
// composed, every tile and object picture drawn afresh.
void BM_LocationFrameBusyNightMadeAnew(benchmark::State& state) {
    build_busy_location();
    // keep_pictures is shared state, so it is switched off only for this run and restored
    // afterwards. Otherwise benchmarks that run later would inherit it.
    keep_pictures = false;
    for (auto _ : state) {
        draw_location_view(lf::frame().data());
        benchmark::DoNotOptimize(lf::frame().data());
        benchmark::ClobberMemory();
    }
    keep_pictures = true;
}
BENCHMARK(BM_LocationFrameBusyNightMadeAnew)->Unit(benchmark::kMicrosecond);

}  // namespace

// One world-map frame while the party travels: the darkened picture, the
// 768 cells (a band of them explored and seen, the rest unknown), the icons,
// the marker and the travel step, with the terrain kept between frames and
// drawn afresh each frame (`keep_pictures` off). Compare with
// BM_FrameCopyBaseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "data/interface_pictures.h"
#include "data/random.h"
#include "gfx/colour_tables.h"
#include "gfx/draw2d.h"
#include "gfx/picture_store.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "support/frame_support.h"
#include "support/unit_records.h"
#include "support/world_map_writer.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace fs = frame_support;

// The world picture (image 4) and a marker (image 179) in a screen block of
// their own, through palette 0 of a palette block of their own.
struct world_pictures {
    std::vector<u8> block;
    std::vector<palette16> palettes = std::vector<palette16>(palette_count);

    world_pictures() {
        std::vector<u8> world = fs::solid_sprite8(884, 708, 3), marker = fs::solid_sprite8(15, 15, 7);
        block = world;
        block.insert(block.end(), marker.begin(), marker.end());
        for (int i = 0; i < 256; ++i) palettes[0].colour[i] = static_cast<u16>(i * 129);
        std::memset(image_table, 0xFF, sizeof image_table);
        image_table[4] = {0, 0};
        image_table[179] = {static_cast<u32>(world.size()), 0};
        screen_block = block.data();
        screen_block_fill = static_cast<u32>(block.size());
        palette_block = palettes.data();
    }
    ~world_pictures() {
        screen_block = nullptr;
        screen_block_fill = 0;
        palette_block = nullptr;
    }
};

void travel_frames(benchmark::State& state, bool keep) {
    build_colour_tables();
    world_pictures pictures;
    test_support::reset_unit_records();
    player_group->count = 1;
    fixture::world_map_contents world;
    for (int row = 6; row < 14; ++row)
        for (int col = 0; col < 32; ++col) world.set_cell(row, col, 0, 0, 0, row % 3 == 0 ? 0x40 : 0x20);
    fixture::paint_travel_mask(world, {{167, 25, 998, 696, 1}});
    fixture::install_world_map(world);
    std::vector<u16> surface(1024 * 768);
    set_surface_width(1024);
    current_location = -1;
    ship_location = 0;
    random_seed = 1;
    keep_pictures = keep;
    for (auto _ : state) {
        party_map_x = 200;
        party_map_y = 300;
        order_travel(900, 320);
        world_map_frame(surface.data());
        benchmark::DoNotOptimize(surface.data());
    }
    keep_pictures = true;
}

void BM_WorldMapTravelFrame(benchmark::State& state) { travel_frames(state, true); }
BENCHMARK(BM_WorldMapTravelFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldMapTravelFrameDrawnAfresh(benchmark::State& state) { travel_frames(state, false); }
BENCHMARK(BM_WorldMapTravelFrameDrawnAfresh)->Unit(benchmark::kMicrosecond);

}  // namespace

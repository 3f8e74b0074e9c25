// Lit terrain and water: a night frame of 1024 x 768 covered with lit tiles
// of two layers each, the light spots of a busy scene, and the water ripple
// of one frame (plain and drifting). Compare with BM_FrameCopyBaseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/lit_tile.h"
#include "gfx/tint.h"
#include "support/span_sprites.h"

namespace {

namespace ss = span_sprites;

void night_setup() {
    pixel_format = 16;
    build_colour_tables();
    set_surface_width(1024);
    set_clip(0, 0, 1023, 767);
    global_tint = 0x00E2E2D8;  // red -30, green -30, blue -40
}

// A diamond-shaped ground tile (opaque inside the diamond) and an overlay
// layer with a few runs per row.
ss::rows ground_layer(bool overlay) {
    ss::rows rows;
    for (int y = 0; y < tile_height; ++y) {
        const int half = (y < 32 ? y : 63 - y) * 57 / 32;
        std::string row(tile_width, '.');
        for (int x = 57 - half; x < 57 + half; ++x)
            if (!overlay || (x / 6 + y / 4) % 3 == 0) row[x] = static_cast<char>('a' + (x + y) % 20);
        rows.push_back(row);
    }
    return rows;
}

void BM_LitTilesFrame(benchmark::State& state) {
    night_setup();
    std::vector<u16> frame(1024 * 768, 0x4208);
    static u8 palette[256][4];
    for (int i = 0; i < 256; ++i) {
        palette[i][0] = static_cast<u8>(i % 32);
        palette[i][1] = static_cast<u8>((i / 2) % 32);
        palette[i][2] = static_cast<u8>((i / 3) % 32);
    }
    const auto under = ss::sprite8(ground_layer(false));
    const auto over = ss::sprite8(ground_layer(true));
    static u8 mask[tile_height * tile_width];
    for (int y = 0; y < tile_height; ++y)
        for (int x = 0; x < tile_width; ++x) {
            const double r = std::hypot(x - 57.0, (y - 32.0) * 1.8) / 57.0;
            mask[y * tile_width + x] = static_cast<u8>(r < 1.0 ? 31 * (1.0 - r) : 0);
        }
    const auto* l1 = reinterpret_cast<const rle_sprite8*>(under.data());
    const auto* l2 = reinterpret_cast<const rle_sprite8*>(over.data());
    for (auto _ : state) {
        set_tile_light(12, 6);
        // The isometric grid of a location view: rows 32 apart, every other
        // row shifted by half a tile.
        for (int row = -1; row < 25; ++row)
            for (int col = -1; col < 10; ++col)
                draw_lit_tile(frame.data(), l1, palette[0], l2, palette[0], mask, col * 114 + (row & 1) * 57,
                              row * 32);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LitTilesFrame);

void BM_LightSpots(benchmark::State& state) {
    night_setup();
    std::vector<u16> frame(1024 * 768, 0x4208);
    static u8 spot[64 * 64];
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double r = std::hypot(x - 32.0, y - 32.0) / 32.0;
            spot[y * 64 + x] = static_cast<u8>(r < 1.0 ? 60 * (1.0 - r) : 0);
        }
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i)
            draw_light_spot(frame.data(), spot, (i * 97) % 1000 - 20, (i * 61) % 760 - 20, 64, 64);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LightSpots);

void water_setup() {
    for (int y = 0; y < water_size; ++y)
        for (int x = 0; x < water_size; ++x) water_texture[y][x] = static_cast<u16>(y * 131 + x * 7);
    for (int i = 0; i < 256; ++i)
        ripple_table[i] = static_cast<i32>((std::sin(i * 2 * M_PI / 128) + 1) * 524288);
}

void BM_WaterRipple(benchmark::State& state) {
    water_setup();
    for (auto _ : state) {
        ++ripple_phase;
        water_ripple();
        benchmark::DoNotOptimize(water_frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WaterRipple);

void BM_WaterRippleScroll(benchmark::State& state) {
    water_setup();
    for (auto _ : state) {
        ++ripple_phase;
        ripple_scroll = (ripple_scroll + 1) & 255;
        water_ripple_scroll();
        benchmark::DoNotOptimize(water_frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WaterRippleScroll);

}  // namespace

// Sprite drawing: 200 figure-sized sprites (64 x 96, an oval with holes, as a
// unit or an object is) drawn over a 1024 x 768 frame per iteration, in each
// pixel operation, unclipped and cut on the left. Compare with
// BM_FrameCopyBaseline (one plain copy of the whole frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/picture.h"
#include "gfx/sprite.h"
#include "support/picture_builder.h"

namespace {

using picture_builder::clear;

// Also the item count each iteration reports.
constexpr int sprites_per_frame = 200;

// A 64 by 96 grid; dy is scaled by two thirds, so the radius 30 circle becomes an oval about 60
// wide and 90 tall.
picture_builder::grid figure(bool wide_pixels) {
    picture_builder::grid g(96, std::vector<int>(64, clear));
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = (y - 48) * 2 / 3;
            // Cells where (x + y / 4) is a multiple of 11 stay clear as holes: x = 11, y = 0 is
            // one.
            if (dx * dx + dy * dy < 30 * 30 && (x + y / 4) % 11 != 0)
                g[y][x] = wide_pixels ? ((x * 977 + y * 131) & 0x7FFF) : (x + y) & 0xFF;
        }
    return g;
}

struct bench_frame {
    std::vector<u16> pixels = std::vector<u16>(screen_width * screen_height, 0x4210);
    std::vector<u8> sprite8 = picture_builder::encode(figure(false), 1);
    std::vector<u8> sprite16 = picture_builder::encode(figure(true), 2);
    // A copy of the 16-bit figure that the constructor converts in place with make_glow_sprite.
    std::vector<u8> glow = sprite16;
    palette16 palette{};

    bench_frame() {
        pixel_format = 16;
        build_colour_tables();
        set_surface_width(screen_width);
        set_clip(0, 0, screen_width - 1, screen_height - 1);
        // Palette entry i holds i * 257, so entry 255 holds 65535.
        for (int i = 0; i < 256; ++i) palette.colour[i] = static_cast<u16>(i * 257);
        make_glow_sprite(reinterpret_cast<rle_sprite16*>(glow.data()));
    }
    // Positions spread over the frame; left_cut puts every sprite across x 0.
    static int x_of(int i, bool left_cut) { return left_cut ? -20 - i % 30 : (i * 53) % 950; }
    // Rows run from 0 to 659; i = 199 gives 103.
    static int y_of(int i) { return (i * 37) % 660; }
};

template <class Draw>
void run(benchmark::State& state, bool left_cut, Draw draw) {
    // One frame serves every iteration, and its pixels are never reset, so each iteration draws
    // over the last one's result.
    bench_frame f;
    for (auto _ : state) {
        for (int i = 0; i < sprites_per_frame; ++i) draw(f, bench_frame::x_of(i, left_cut), bench_frame::y_of(i));
        benchmark::DoNotOptimize(f.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * sprites_per_frame);
}

void BM_Sprite8(benchmark::State& state) {
    // Any nonzero argument puts every sprite across the left edge.
    run(state, state.range(0) != 0, [](bench_frame& f, int x, int y) {
        draw_sprite8(f.pixels.data(), reinterpret_cast<const rle_sprite8*>(f.sprite8.data()), &f.palette, x, y);
    });
}
void BM_Sprite16(benchmark::State& state) {
    run(state, state.range(0) != 0, [](bench_frame& f, int x, int y) {
        draw_sprite16(f.pixels.data(), reinterpret_cast<const rle_sprite16*>(f.sprite16.data()), x, y);
    });
}
void BM_Sprite8Half(benchmark::State& state) {
    run(state, state.range(0) != 0, [](bench_frame& f, int x, int y) {
        draw_sprite8_half(f.pixels.data(), reinterpret_cast<const rle_sprite8*>(f.sprite8.data()), &f.palette, x, y);
    });
}
void BM_Sprite16Half(benchmark::State& state) {
    run(state, state.range(0) != 0, [](bench_frame& f, int x, int y) {
        draw_sprite16_half(f.pixels.data(), reinterpret_cast<const rle_sprite16*>(f.sprite16.data()), x, y);
    });
}
void BM_GlowSprite16(benchmark::State& state) {
    run(state, state.range(0) != 0, [](bench_frame& f, int x, int y) {
        draw_glow_sprite16(f.pixels.data(), reinterpret_cast<const glow_sprite*>(f.glow.data()), x, y);
    });
}
// Hit tests of every sprite against one probe inside the last of them.
void BM_HitTest16(benchmark::State& state) {
    bench_frame f;
    // The last sprite sits at (97, 103), so the probe falls on its centre at (129, 151).
    hit_probe = {bench_frame::x_of(sprites_per_frame - 1, false) + 32, bench_frame::y_of(sprites_per_frame - 1) + 48};
    const auto* s = reinterpret_cast<const rle_sprite16*>(f.sprite16.data());
    for (auto _ : state) {
        i32 hits = 0;
        for (int i = 0; i < sprites_per_frame; ++i) hits += hit_test_sprite16(s, bench_frame::x_of(i, false), bench_frame::y_of(i));
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * sprites_per_frame);
}
// Resampling a figure to 0.95 of its size, as units of another body size are.
void BM_ScaleSprite16(benchmark::State& state) {
    bench_frame f;
    // 61 by 91 is 0.95 of 64 by 96, rounded: 60.8 and 91.2.
    std::vector<u8> out(scale_buffer_bytes(61, 91, 2));
    const auto* s = reinterpret_cast<const rle_sprite16*>(f.sprite16.data());
    for (auto _ : state) {
        scale_sprite16(out.data(), s, 61, 91);
        benchmark::DoNotOptimize(out.data());
    }
}

// Most drawing benchmarks run unclipped (0) and cut on the left (1); BM_Sprite8Half runs only
// unclipped.
BENCHMARK(BM_Sprite8)->ArgName("left_cut")->Arg(0)->Arg(1);
BENCHMARK(BM_Sprite16)->ArgName("left_cut")->Arg(0)->Arg(1);
BENCHMARK(BM_Sprite8Half)->ArgName("left_cut")->Arg(0);
BENCHMARK(BM_Sprite16Half)->ArgName("left_cut")->Arg(0)->Arg(1);
BENCHMARK(BM_GlowSprite16)->ArgName("left_cut")->Arg(0)->Arg(1);
BENCHMARK(BM_HitTest16);
BENCHMARK(BM_ScaleSprite16);

}  // namespace

// The span buffer under a busy scene: a shadow pass of 300 overlapping
// shadows over the whole 1024 x 768 frame, and the composition of a figure
// from four layers. Compare with BM_FrameCopyBaseline.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/shadow.h"
#include "support/span_sprites.h"

namespace {

namespace ss = span_sprites;

// An ellipse of w x h pixels with a hole, as a shadow mask or an 8-bit layer.
ss::rows ellipse(int w, int h, char pixel) {
    ss::rows rows;
    for (int y = 0; y < h; ++y) {
        std::string row(w, '.');
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            const double r = dx * dx + dy * dy;
            if (r <= 1.0 && (r > 0.15 || (x % 7) != 0)) row[x] = static_cast<char>(pixel + (x % 5));
        }
        rows.push_back(row);
    }
    return rows;
}

void BM_ShadowPass(benchmark::State& state) {
    pixel_format = 16;
    set_surface_width(1024);
    set_clip(0, 0, 1023, 767);
    std::vector<u16> frame(1024 * 768, 0xFFFF);
    const auto mask = ss::mask(ellipse(96, 40, '#'));
    const auto* m = reinterpret_cast<const shadow_mask*>(mask.data());
    for (auto _ : state) {
        shadow_begin();
        for (int i = 0; i < 300; ++i) add_shadow_spans(m, (i * 37) % 1060 - 30, (i * 53) % 800 - 20);
        apply_shadow_spans(frame.data());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShadowPass);

void BM_ComposeFigure(benchmark::State& state) {
    palette16 palette;
    for (int i = 0; i < 256; ++i) palette.colour[i] = static_cast<u16>(i * 257);
    const std::vector<std::vector<u8>> layers = {
        ss::sprite8(ellipse(80, 120, 'a')), ss::sprite8(ellipse(60, 90, 'f')),
        ss::sprite8(ellipse(40, 100, 'k')), ss::sprite8(ellipse(100, 20, 'p'))};
    const int rows[] = {0, 20, 10, 60};
    std::vector<u8> out(compose_sprite_max_bytes);
    for (auto _ : state) {
        compose_begin();
        for (size_t i = 0; i < layers.size(); ++i)
            compose_add_layer(reinterpret_cast<const rle_sprite8*>(layers[i].data()), &palette, rows[i]);
        compose_build_sprite(out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFigure);

}  // namespace

// Text: 45 lines of 70 characters (a full dialogue page and more) drawn per
// iteration, and the measuring of the same lines. Compare with
// BM_FrameCopyBaseline.
#include <benchmark/benchmark.h>

#include <vector>

#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/fonts.h"
#include "base/cp866.h"

namespace {

constexpr auto line = "Путник, ты пришёл издалека? Здесь давно никто не ходит (2 дня пути)."_cp866;
constexpr int lines = 45;

void BM_DrawText(benchmark::State& state) {
    std::vector<u16> frame(screen_width * screen_height, 0x2104);
    set_surface_width(screen_width);
    set_clip(0, 0, screen_width - 1, screen_height - 1);
    for (auto _ : state) {
        for (int i = 0; i < lines; ++i) draw_text(frame.data(), &font_white, 150, 15 * i + 20, line.c_str());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * lines * static_cast<i64>(line.length));
}

void BM_TextWidth(benchmark::State& state) {
    for (auto _ : state) {
        i32 total = 0;
        for (int i = 0; i < lines; ++i) total += text_width(&font_white, line.c_str());
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * lines * static_cast<i64>(line.length));
}

BENCHMARK(BM_DrawText);
BENCHMARK(BM_TextWidth);

}  // namespace

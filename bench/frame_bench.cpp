// A whole busy frame: a shadow pass over the back buffer (as the location
// view makes one), then `render_frame` with hundreds of queued sprites,
// raw overlays and texts, the cursor and the copy of the changed rectangle
// to the headless screen. Compare with BM_FrameCopyBaseline.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "gfx/colour_tables.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "gfx/picture.h"
#include "gfx/shadow.h"
#include "items/held_item.h"
#include "platform/headless/headless.h"
#include "shell/input.h"
#include "support/frame_support.h"
#include "support/picture_builder.h"
#include "ui/frame.h"

namespace {

namespace fs = frame_support;

// A w x h shadow mask: every row one literal of w pixels (no pixel bytes follow).
std::vector<u8> solid_shadow(int w, int h) {
    return picture_builder::from_codes(w, std::vector<std::vector<u8>>(h, {static_cast<u8>(w), 0}));
}

struct busy_scene {
    std::vector<u8> sprite8 = fs::solid_sprite8(64, 96, 5);
    std::vector<u8> sprite16 = fs::solid_sprite16(48, 48, 0x4210);
    std::vector<u8> cursor = fs::solid_sprite16(32, 32, 0x7FFF);
    std::vector<u8> shadow = solid_shadow(100, 40);
    std::vector<u16> panel = std::vector<u16>(140 * 70, 0x0421);
    palette16 palette{};

    void queue_requests() {
        for (int i = 0; i < 200; ++i)
            queue_image(sprite8.data(), &palette, (i * 53) % 1000, (i * 37) % 700, 0, 0, 1023, 767);
        for (int i = 0; i < 150; ++i)
            queue_overlay(sprite16.data(), nullptr, (i * 71) % 1000, (i * 29) % 700, 0, 0, 1023, 767);
        for (int i = 0; i < 50; ++i) {
            const int x = (i * 97) % 880, y = (i * 13) % 690;
            queue_overlay(panel.data(), raw_picture, x, y, x, y, x + 139, y + 69);
        }
        for (int i = 0; i < 120; ++i)
            queue_text("Busy frame text 0123456789", &font_white, 150 + (i % 4) * 200, (i / 4) * 24, 0, 0, 1023, 767);
    }

    void shadow_pass() {
        shadow_begin();
        for (int i = 0; i < 300; ++i)
            add_shadow_spans(reinterpret_cast<const shadow_mask*>(shadow.data()), (i * 41) % 1000, (i * 23) % 720);
        apply_shadow_spans(plat::headless::back_pixels().data());
    }
};

void BM_RenderBusyFrame(benchmark::State& state) {
    fs::open_test_display(0x07E0);
    build_colour_tables();
    busy_scene scene;
    for (int i = 0; i < 256; ++i) scene.palette.colour[i] = static_cast<u16>(i * 257);
    // The pointer off the map area shows the picture of the plain cursor mode.
    cursor_images[cursor_plain] = reinterpret_cast<const rle_sprite16*>(scene.cursor.data());
    int frame = 0;
    for (auto _ : state) {
        mouse_x = 100 + (frame * 7) % 800;
        mouse_y = 100 + (frame * 5) % 600;
        ++frame;
        scene.shadow_pass();
        scene.queue_requests();
        render_frame();
        benchmark::DoNotOptimize(plat::headless::screen_pixels().data());
    }
    cursor_images[cursor_plain] = nullptr;
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMicrosecond);

// A menu screen where only the mouse moves: the frame costs the old and the
// new cursor box and their copy.
void BM_RenderCursorOnlyFrame(benchmark::State& state) {
    fs::open_test_display(0x07E0);
    const std::vector<u8> cursor = fs::solid_sprite16(32, 32, 0x7FFF);
    cursor_images[cursor_plain] = reinterpret_cast<const rle_sprite16*>(cursor.data());
    int frame = 0;
    for (auto _ : state) {
        mouse_x = 100 + (frame * 7) % 800;
        mouse_y = 100 + (frame * 5) % 600;
        ++frame;
        render_frame();
        benchmark::DoNotOptimize(plat::headless::screen_pixels().data());
    }
    cursor_images[cursor_plain] = nullptr;
}
BENCHMARK(BM_RenderCursorOnlyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

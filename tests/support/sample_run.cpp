#include "support/sample_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "data/pool.h"
#include "gfx/picture.h"
#include "platform/headless/headless.h"
#include "shell/winmain.h"
#include "support/picture_builder.h"
#include "support/sample_world.h"

namespace test_support {

namespace hl = plat::headless;

const temp_folder& sample_world_folder() {
    static const temp_folder folder;
    static const bool written = fixture::write_sample_world(folder.path());
    EXPECT_TRUE(written);
    return folder;
}

void start_sample_run() {
    const temp_folder& world = sample_world_folder();
    reset_shell();
    world.write("HEDRAN25.CFG", {});
}

void post_click(std::uint32_t at, const screen_rect& r) {
    const std::uint32_t where = hl::mouse_lparam((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    hl::post_at(at, plat::WM_MOUSEMOVE, 0, where);
    hl::post_at(at + 40, plat::WM_LBUTTONDOWN, 1, where);
    hl::post_at(at + 80, plat::WM_LBUTTONUP, 0, where);
}

i32 run_sample_world(std::uint32_t end) {
    // Start-up converts the built-in fonts for the display; other tests draw
    // with them as stored.
    const std::vector<u8> fonts(font_glyph_store, font_glyph_store + font_glyph_store_size);
    char previous[4096] = {};
    EXPECT_NE(::getcwd(previous, sizeof previous), nullptr);
    EXPECT_EQ(::chdir(sample_world_folder().path().c_str()), 0);
    hl::quit_when_idle_at(end);
    const i32 result = WinMain(1);
    EXPECT_EQ(::chdir(previous), 0);
    std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    destroy_pool();
    return result;
}

u64 screen_hash() {
    const auto& pixels = hl::screen_pixels();
    return picture_builder::hash_pixels(pixels.data(), static_cast<int>(pixels.size()));
}

}  // namespace test_support

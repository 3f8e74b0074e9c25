#include "support/sample_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/pool.h"
#include "data/sprite_cache.h"
#include "gfx/picture.h"
#include "platform/headless/headless.h"
#include "shell/creation.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "units/units.h"
#include "support/picture_builder.h"
#include "support/png_writer.h"
#include "support/sample_world.h"
#include "support/start_state.h"

namespace test_support {

namespace hl = plat::headless;

const std::string& written_sample_world() {
    const char* ready = std::getenv("HEDRAN_TEST_SAMPLE_WORLD");
    static const std::string drawn_by_the_test_command = ready != nullptr ? ready : "";
    if (!drawn_by_the_test_command.empty()) return drawn_by_the_test_command;
    static const temp_folder folder;
    static const bool written = fixture::write_sample_world(folder.path());
    EXPECT_TRUE(written);
    return folder.path();
}

bool copy_sample_world(const std::string& to) {
    std::error_code error;
    std::filesystem::copy(written_sample_world(), to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    return !error;
}

const temp_folder& sample_world_folder() {
    static const temp_folder folder;
    static const bool copied = copy_sample_world(folder.path());
    EXPECT_TRUE(copied);
    return folder;
}

void start_sample_run() {
    const temp_folder& world = sample_world_folder();
    reset_program();
    world.write("HEDRAN25.CFG", {});
}

void post_click(std::uint32_t at, const screen_rect& r) { post_click_at(at, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2); }

void post_click_at(std::uint32_t at, i32 x, i32 y) {
    const std::uint32_t where = hl::mouse_lparam(x, y);
    hl::post_at(at, plat::WM_MOUSEMOVE, 0, where);
    hl::post_at(at + 40, plat::WM_LBUTTONDOWN, 1, where);
    hl::post_at(at + 80, plat::WM_LBUTTONUP, 0, where);
}

void post_double_click_at(std::uint32_t at, i32 x, i32 y) {
    const std::uint32_t where = hl::mouse_lparam(x, y);
    hl::post_at(at, plat::WM_MOUSEMOVE, 0, where);
    hl::post_at(at + 20, plat::WM_LBUTTONDOWN, 1, where);
    hl::post_at(at + 40, plat::WM_LBUTTONUP, 0, where);
    hl::post_at(at + 60, plat::WM_LBUTTONDBLCLK, 1, where);
    hl::post_at(at + 80, plat::WM_LBUTTONUP, 0, where);
}

void post_key(std::uint32_t at, std::uint32_t key) {
    hl::post_at(at, plat::WM_KEYDOWN, key, 1);
    hl::post_at(at + 40, plat::WM_KEYUP, key, 0xC0000001u);
}

void post_ctrl_key(std::uint32_t at, std::uint32_t key) {
    hl::post_at(at, plat::WM_KEYDOWN, plat::VK_CONTROL, 1);
    post_key(at + 10, key);
    hl::post_at(at + 300, plat::WM_KEYUP, plat::VK_CONTROL, 0xC0000001u);
}

void post_new_game(std::uint32_t start_at) {
    post_click(1000, main_menu_rects[menu_new_game]);
    post_click(1600, creation_rects[control_class]);
    post_click(2200, creation_rects[control_raise_attribute + attr_strength]);
    post_click(start_at, creation_rects[control_start]);
}

void watch_ticks(std::function<void(std::uint32_t at)> look) {
    hl::watch_deliveries([look = std::move(look)](const hl::delivered_message& m) {
        if (m.id == plat::WM_USER) look(m.at);
    });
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
    hl::watch_deliveries({});
    EXPECT_EQ(::chdir(previous), 0);
    std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    destroy_pool();
    // The sprite sets lay in the pool: a later test's tick must not animate
    // the units left standing with them.
    clear_sprite_sets();
    return result;
}

std::string sample_screens_folder() {
    const char* to = std::getenv("HEDRAN_SAMPLE_SCREENS");
    if (to == nullptr || *to == 0) return "";
    std::error_code error;
    std::filesystem::create_directories(to, error);
    if (error || !std::filesystem::is_directory(to)) {
        ADD_FAILURE() << "HEDRAN_SAMPLE_SCREENS names " << to << ", which is not a folder and cannot be made one"
                      << (error ? ": " + error.message() : "");
        return "";
    }
    return to;
}

void save_screen(const std::string& name) {
    const std::string folder = sample_screens_folder();
    if (folder.empty()) return;
    const auto& pixels = hl::screen_pixels();
    const std::string path = folder + "/" + name + ".png";
    if (pixels.size() != std::size_t{1024} * 768 || !png_writer::write(path, pixels.data(), 1024, 768, 1024, true))
        ADD_FAILURE() << "HEDRAN_SAMPLE_SCREENS: the screen could not be written to " << path;
}

u64 screen_hash() {
    const auto& pixels = hl::screen_pixels();
    return picture_builder::hash_pixels(pixels.data(), static_cast<int>(pixels.size()));
}

}  // namespace test_support

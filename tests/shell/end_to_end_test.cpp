// A whole run on the sample world, driven by scripted input on the headless
// machine: start, the poster step, the main menu, the options screen with one
// setting changed and kept, and the menu's exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/pool.h"
#include "data/settings.h"
#include "gfx/picture.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "support/picture_builder.h"
#include "support/sample_world.h"
#include "support/settings_file.h"
#include "support/shell_harness.h"

namespace hl = plat::headless;

namespace {

const test_support::temp_folder& sample_world() {
    static const test_support::temp_folder folder;
    static const bool written = fixture::write_sample_world(folder.path());
    EXPECT_TRUE(written);
    return folder;
}

struct run_record {
    i32 started;
    i32 code;
    std::string message;
    i32 final_mode;
    std::vector<u8> settings;
    u64 screen_hash;
    std::vector<hl::delivered_message> messages;
    std::size_t sounds;
};

// The centre of a rectangle, as the player would click it.
void click(std::uint32_t at, const screen_rect& r) {
    const std::uint32_t where = hl::mouse_lparam((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    hl::post_at(at, plat::WM_MOUSEMOVE, 0, where);
    hl::post_at(at + 40, plat::WM_LBUTTONDOWN, 1, where);
    hl::post_at(at + 80, plat::WM_LBUTTONUP, 0, where);
}

run_record play_once() {
    const test_support::temp_folder& world = sample_world();
    test_support::reset_shell();
    world.write("HEDRAN25.CFG", {});  // an empty settings file: every default
    const std::vector<u8> fonts(font_glyph_store, font_glyph_store + font_glyph_store_size);
    char previous[4096] = {};
    EXPECT_NE(::getcwd(previous, sizeof previous), nullptr);
    EXPECT_EQ(::chdir(world.path().c_str()), 0);

    click(1000, main_menu_rects[menu_options]);
    click(1500, options_rects[option_animated_water]);
    click(2000, options_rects[option_ok]);
    click(2600, main_menu_rects[menu_exit]);
    hl::quit_when_idle_at(60000);  // a stop that never came would end here
    run_record r{};
    r.started = WinMain(1);

    EXPECT_EQ(::chdir(previous), 0);
    std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    destroy_pool();
    r.code = exit_code;
    r.message = exit_message;
    r.final_mode = game_mode;
    r.settings = world.read("HEDRAN25.CFG");
    r.screen_hash = picture_builder::hash_pixels(hl::screen_pixels().data(),
                                                 static_cast<int>(hl::screen_pixels().size()));
    r.messages = hl::delivered();
    r.sounds = hl::sound_buffers().size();
    return r;
}

TEST(EndToEnd, FromThePosterThroughTheOptionsToTheMenusExit) {
    const run_record r = play_once();
    EXPECT_EQ(r.started, 1);
    EXPECT_EQ(r.code, 0) << r.message;
    EXPECT_EQ(r.message, "");
    // The options screen was left with OK: the file holds the changed switch.
    ASSERT_EQ(r.settings.size(), 52u);
    const auto values = test_support::settings_from_bytes(r.settings);
    EXPECT_EQ(values[2], 0);  // animated water switched off
    EXPECT_EQ(values[1], 1);
    // The menu's exit ended the run itself, well before the scripted end.
    ASSERT_FALSE(r.messages.empty());
    EXPECT_LT(r.messages.back().at, 60000u);
    EXPECT_EQ(r.sounds, 2u);  // the main menu clicks for options and for exit
}

TEST(EndToEnd, TheSameSeedAndInputGiveTheSameRun) {
    const run_record a = play_once();
    const run_record b = play_once();
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.screen_hash, b.screen_hash);
    ASSERT_EQ(a.messages.size(), b.messages.size());
    for (std::size_t i = 0; i < a.messages.size(); ++i) {
        EXPECT_EQ(a.messages[i].at, b.messages[i].at) << i;
        EXPECT_EQ(a.messages[i].id, b.messages[i].id) << i;
    }
    EXPECT_EQ(a.sounds, b.sounds);
}

}  // namespace

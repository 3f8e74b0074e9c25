// A whole run on the sample world, driven by scripted input on the headless
// machine: start, the poster step, the main menu, the options screen with one
// setting changed and kept, and the menu's exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "support/sample_run.h"
#include "support/settings_file.h"

namespace hl = plat::headless;

namespace {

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

run_record play_once() {
    using test_support::post_click;
    test_support::start_sample_run();
    post_click(1000, main_menu_rects[menu_options]);
    post_click(1500, options_rects[option_animated_water]);
    post_click(2000, options_rects[option_ok]);
    post_click(2600, main_menu_rects[menu_exit]);
    run_record r{};
    r.started = test_support::run_sample_world(60000);  // a stop that never came would end at 60 s
    r.code = exit_code;
    r.message = exit_message;
    r.final_mode = game_mode;
    r.settings = test_support::sample_world_folder().read("HEDRAN25.CFG");
    r.screen_hash = test_support::screen_hash();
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
    EXPECT_EQ(r.sounds, 3u);  // the menu music, then the main menu clicks for options and for exit
}

TEST(EndToEnd, TheSameSeedAndInputGiveTheSameRun) {
    const run_record a = play_once();
    const run_record b = play_once();
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.screen_hash, b.screen_hash);
    EXPECT_EQ(a.messages, b.messages);
    EXPECT_EQ(a.sounds, b.sounds);
}

}  // namespace

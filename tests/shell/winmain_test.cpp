// The program's start and stop as a whole, on the headless machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include "data/pool.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/winmain.h"
#include "support/shell_harness.h"
#include "support/startup_set.h"

#include <cstdio>

namespace hl = plat::headless;

namespace {

class StartAndStop : public ::testing::Test {
protected:
    test_support::temp_folder folder;
    char previous[4096] = {};
    void SetUp() override {
        test_support::reset_shell();
        ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(previous), 0);
        destroy_pool();
    }
};

TEST_F(StartAndStop, WithoutDataTheStartFailsNamingTheFirstArchive) {
    EXPECT_EQ(WinMain(1), 0);
    EXPECT_STREQ(exit_message, "No file SOUNDS.RES");
    EXPECT_EQ(exit_code, exit_code_fatal);
    EXPECT_EQ(hl::destroy_count(), 1);
    EXPECT_EQ(pool_base, nullptr);
}

TEST_F(StartAndStop, AMissingSettingsFileDoesNotStopTheStart) {
    ASSERT_TRUE(fixture::write_startup_set(folder.path()));
    // Data copied from other systems may change the case of names.
    ASSERT_EQ(std::rename(folder.file("SOUNDS.RES").c_str(), folder.file("sounds.res").c_str()), 0);
    hl::quit_when_idle_at(50);  // before the first tick
    EXPECT_EQ(WinMain(1), 1);
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(hl::system_cursor_visible() && plat::window_exists(main_window));
    EXPECT_EQ(game_mode, mode_poster_video);
    EXPECT_EQ(pool_base, nullptr);  // released when the run ended
}

// Closing the window (the SDL backend's close request) ends the run as the
// player's own exit does: a normal stop.
TEST_F(StartAndStop, ClosingTheWindowEndsTheRunNormally) {
    ASSERT_TRUE(fixture::write_startup_set(folder.path()));
    hl::post_at(50, plat::WM_CLOSE);  // before the first tick: this set has no menu pictures
    EXPECT_EQ(WinMain(1), 1);
    EXPECT_EQ(exit_code, 0);
    EXPECT_STREQ(exit_message, "");
    EXPECT_EQ(hl::destroy_count(), 1);
    EXPECT_FALSE(plat::window_exists(main_window));
}

}  // namespace

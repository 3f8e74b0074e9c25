// The program's start and stop as a whole, on the headless machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include "data/pool.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/winmain.h"
#include "support/shell_harness.h"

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
    folder.write("sounds.res", {0});  // found whatever the case of its name
    hl::quit_when_idle_at(1000);
    EXPECT_EQ(WinMain(1), 1);
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(hl::system_cursor_visible() && plat::window_exists(main_window));
    EXPECT_EQ(game_mode, mode_poster_video);
    EXPECT_EQ(pool_base, nullptr);  // released when the run ended
}

TEST_F(StartAndStop, ThePlayersExitEndsTheRunThroughTheNextMessage) {
    folder.write("SOUNDS.RES", {0});
    hl::post_at(500, plat::WM_CLOSE);
    EXPECT_EQ(WinMain(1), 1);
    EXPECT_EQ(hl::destroy_count(), 1);
    EXPECT_FALSE(plat::window_exists(main_window));
}

}  // namespace

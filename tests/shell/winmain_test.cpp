// The program's start and stop as a whole, on the headless machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/pool.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/keyboard.h"
#include "shell/stop_report.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "support/shell_harness.h"
#include "support/startup_set.h"

#include <cstdio>

namespace hl = plat::headless;

namespace {

std::string stop_text(i32 started, i32* status) {
    char report[1024];
    *status = describe_stop(started, report, sizeof report);
    return report;
}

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

TEST_F(StartAndStop, WithoutDataTheStartFailsNamingTheFirstArchiveAndTheFolder) {
    const i32 started = WinMain(1);
    EXPECT_EQ(started, 0);
    EXPECT_STREQ(exit_message, "No file SOUNDS.RES");
    EXPECT_EQ(exit_code, exit_code_fatal);
    EXPECT_EQ(hl::destroy_count(), 1);
    EXPECT_EQ(pool_base, nullptr);
    char folder_path[PATH_MAX];
    ASSERT_NE(::realpath(folder.path().c_str(), folder_path), nullptr);
    i32 status = 0;
    EXPECT_EQ(stop_text(started, &status), "No file SOUNDS.RES\nData folder: " + std::string(folder_path) + "\n");
    EXPECT_EQ(status, 1);
}

// Failures before any data is read: what was made is taken down again, and
// the user is told why.
TEST_F(StartAndStop, AStartThatFailsBeforeTheDataSaysWhy) {
    struct failure {
        const char* name;
        void (*inject)(bool);
        const char* why;
        int destroys;
        bool pool_left;  // a failed display leaves the pool to the end of the process
    };
    const failure failures[] = {
        {"window", hl::fail_window_create, "the window system refused the window", 0, false},
        {"memory", hl::fail_memory, "not enough memory", 1, false},
        {"display", hl::fail_display_create, "the display refused to open", 1, true},
        {"display mode", hl::fail_display_mode, "the display could not be opened", 1, true},
    };
    for (const failure& f : failures) {
        test_support::reset_shell();
        destroy_pool();
        f.inject(true);
        const i32 started = WinMain(1);
        EXPECT_EQ(started, 0) << f.name;
        EXPECT_EQ(hl::destroy_count(), f.destroys) << f.name;
        EXPECT_EQ(pool_base != nullptr, f.pool_left) << f.name;
        EXPECT_FALSE(hl::display().created) << f.name;
        i32 status = 0;
        const std::string text = stop_text(started, &status);
        EXPECT_EQ(status, 1) << f.name;
        EXPECT_EQ(text.rfind("The game could not start: ", 0), 0u) << text;
        EXPECT_NE(text.find(f.why), std::string::npos) << text;
    }
}

// Without a usable video service the start fails as it does without the
// video library: sound and display closed, the window destroyed once, and
// the data loaded so far released; the user is told why.
TEST_F(StartAndStop, AStartWithoutAUsableVideoServiceFails) {
    ASSERT_TRUE(fixture::write_startup_set(folder.path()));
    hl::fail_video_service(true);
    const i32 started = WinMain(1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(hl::destroy_count(), 1);
    EXPECT_FALSE(hl::display().created);
    EXPECT_FALSE(hl::sound().created);
    EXPECT_EQ(pool_base, nullptr);
    EXPECT_EQ(video_library, 0);
    i32 status = 0;
    EXPECT_EQ(stop_text(started, &status), "The game could not start: the video service is not usable.\n");
    EXPECT_EQ(status, 1);
}

TEST_F(StartAndStop, AMissingSettingsFileDoesNotStopTheStart) {
    ASSERT_TRUE(fixture::write_startup_set(folder.path()));
    // Data copied from other systems may change the case of names.
    ASSERT_EQ(std::rename(folder.file("SOUNDS.RES").c_str(), folder.file("sounds.res").c_str()), 0);
    hl::quit_when_idle_at(50);  // before the first tick
    mouse_x = mouse_y = 7;
    debug_mode = 1;
    EXPECT_EQ(WinMain(1), 1);
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(hl::system_cursor_visible() && plat::window_exists(main_window));
    EXPECT_EQ(game_mode, mode_poster_video);
    // The pointer starts at the screen's centre, the debug switch off.
    EXPECT_EQ(mouse_x, 512);
    EXPECT_EQ(mouse_y, 384);
    EXPECT_EQ(debug_mode, 0);
    EXPECT_EQ(pool_base, nullptr);  // released when the run ended
    i32 status = 1;
    EXPECT_EQ(stop_text(1, &status), "");
    EXPECT_EQ(status, 0);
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

// The message loop: tick pacing, the delayed single click and the ways the loop ends.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/startup_files.h"
#include "gfx/display.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "support/shell_harness.h"
#include "units/units.h"

namespace hl = plat::headless;
using test_support::times_of;

namespace {

class MessageLoop : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_shell();
        test_support::open_logged_window();
        loop_running = 1;
        // The ticks run the game: nothing another test left (a fallen hero,
        // a band at arms) may end or change the run.
        std::memset(units, 0, sizeof units);
        std::memset(groups, 0, sizeof groups);
    }
    void run_until(std::uint32_t ms) {
        hl::quit_when_idle_at(ms);
        run_message_loop();
    }
};

TEST_F(MessageLoop, TicksComeEvery78MillisecondsFromTheLoopStart) {
    run_until(1000);
    const auto ticks = times_of(plat::WM_USER);
    ASSERT_EQ(ticks.size(), 12u);
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], 78u * (i + 1));
}

TEST_F(MessageLoop, ALongTickDelaysTheNextWithoutABurst) {
    // The clock jumps 300 ms during the second tick, as if the tick took that long.
    hl::post_at(160, plat::WM_NULL);
    std::uint32_t seen = 0;
    static std::uint32_t* counter;
    counter = &seen;
    hl::set_time(0);
    main_window = plat::create_window("slow", 1024, 768, [](plat::window_handle w, std::uint32_t id,
                                                          std::uint32_t wp, std::uint32_t lp) -> std::uint32_t {
        test_support::message_log().push_back({plat::time_ms(), id, wp, lp});
        if (id == plat::WM_USER && ++*counter == 2) hl::advance_time(300);
        return window_proc(w, id, wp, lp);
    });
    run_until(700);
    const auto ticks = times_of(plat::WM_USER);
    ASSERT_GE(ticks.size(), 4u);
    EXPECT_EQ(ticks[0], 78u);
    EXPECT_EQ(ticks[1], 156u);
    EXPECT_EQ(ticks[2], 456u);  // at once when the loop is idle again, one tick only
    EXPECT_EQ(ticks[3], 534u);  // then 78 ms after the late one was sent
}

// A test watching a whole run sees each message once the window procedure
// has handled it, with one watcher that keeps its count; a reset forgets it.
TEST_F(MessageLoop, AWatcherSeesEveryDeliveredMessageAfterItWasHandled) {
    std::vector<std::uint32_t> ticks_seen;
    std::size_t handled_before = 0;
    const std::size_t delivered_before = hl::delivered().size();  // the window's creation
    hl::watch_deliveries([&, count = delivered_before](const hl::delivered_message& m) mutable {
        ++count;
        handled_before = test_support::message_log().size();
        if (m.id == plat::WM_USER) ticks_seen.push_back(m.at);
        EXPECT_EQ(count, hl::delivered().size());
    });
    run_until(400);
    EXPECT_EQ(ticks_seen, times_of(plat::WM_USER));
    EXPECT_EQ(handled_before, test_support::message_log().size());
    const std::size_t seen = ticks_seen.size();
    hl::reset();
    test_support::open_logged_window();
    loop_running = 1;
    run_until(400);
    EXPECT_GT(times_of(plat::WM_USER).size(), seen);
    EXPECT_EQ(ticks_seen.size(), seen);
}

TEST_F(MessageLoop, NothingIsSentWhileInactiveAndAPendingClickWaitsForReactivation) {
    hl::post_at(10, plat::WM_LBUTTONDOWN, 1, hl::mouse_lparam(500, 300));
    hl::post_at(20, plat::WM_LBUTTONUP, 0, hl::mouse_lparam(500, 300));
    hl::post_at(30, plat::WM_ACTIVATEAPP, 0);
    hl::post_at(600, plat::WM_ACTIVATEAPP, 1);
    run_until(700);
    for (std::uint32_t t : times_of(plat::WM_USER)) EXPECT_TRUE(t < 30 || t >= 600) << t;
    const auto clicks = times_of(plat::WM_USER + 1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], 600u);
    EXPECT_EQ(click_pending, 0);
}

TEST_F(MessageLoop, TheDelayedClickIsMeasuredFromThePress) {
    hl::post_at(10, plat::WM_LBUTTONDOWN, 1, hl::mouse_lparam(500, 300));
    hl::post_at(200, plat::WM_LBUTTONUP, 0, hl::mouse_lparam(500, 300));
    run_until(500);
    const auto clicks = times_of(plat::WM_USER + 1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], 260u);  // press at 10 + half of the 500 ms double-click time
}

TEST_F(MessageLoop, ADoubleClickReplacesThePendingClickAndAThirdPressStartsANewOne) {
    hl::set_time(10);
    hl::left_press(500, 300);
    hl::left_release(500, 300);
    hl::set_time(100);
    hl::left_press(500, 300);  // within the double-click time: a double click
    hl::left_release(500, 300);
    run_until(100 + 400);
    EXPECT_TRUE(times_of(plat::WM_USER + 1).empty());
    EXPECT_EQ(times_of(plat::WM_LBUTTONDBLCLK).size(), 1u);

    test_support::message_log().clear();
    loop_running = 1;
    hl::left_press(500, 300);  // the third press of the run is a plain press
    hl::left_release(500, 300);
    run_until(1500);
    EXPECT_EQ(times_of(plat::WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(times_of(plat::WM_USER + 1).size(), 1u);
}

TEST_F(MessageLoop, ExitInsideATickDestroysTheWindowAtTheNextMessageAndEndsTheLoop) {
    hl::post_at(100, plat::WM_MOUSEMOVE, 0, hl::mouse_lparam(1, 1));
    exit_program("", 0);
    run_until(5000);
    EXPECT_EQ(loop_running, 0);
    EXPECT_FALSE(plat::window_exists(main_window));
    EXPECT_EQ(hl::destroy_count(), 1);
    // The first message after the request (here the next tick) is not handled.
    EXPECT_LE(times_of(plat::WM_USER).size(), 1u);
}

// The main menu's exit, clicked during the loop: the tick that carries it
// out draws no frame, and the next message, unhandled, takes the window down.
TEST_F(MessageLoop, TheMenusExitInsideATickDrawsNoFrameAndEndsAtTheNextMessage) {
    ASSERT_EQ(open_display(), 1);
    game_mode = mode_main_menu;
    const screen_rect& exit = main_menu_rects[menu_exit];
    const std::uint32_t at = hl::mouse_lparam((exit.x1 + exit.x2) / 2, (exit.y1 + exit.y2) / 2);
    hl::post_at(20, plat::WM_LBUTTONUP, 0, at);
    run_until(5000);
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(hl::destroy_count(), 1);
    EXPECT_EQ(loop_running, 0);
    EXPECT_EQ(hl::display().locks, 0);  // no frame after the tick that stopped
    const auto ticks = times_of(plat::WM_USER);
    ASSERT_EQ(ticks.size(), 2u);  // the tick with the exit, and the next one, not handled
    EXPECT_EQ(ticks[0], 78u);
    EXPECT_EQ(ticks[1], 156u);
    EXPECT_EQ(times_of(plat::WM_DESTROY), std::vector<std::uint32_t>{156u});
}

TEST_F(MessageLoop, AWindowClosedByTheWindowSystemEndsTheLoopOnTheQuitMessage) {
    hl::post_at(100, plat::WM_CLOSE);
    run_until(100000);
    EXPECT_FALSE(plat::window_exists(main_window));
    EXPECT_EQ(times_of(plat::WM_DESTROY).size(), 1u);
    ASSERT_FALSE(times_of(plat::WM_USER).empty());
    EXPECT_LT(times_of(plat::WM_USER).back(), 100u);
}

TEST_F(MessageLoop, WhileAVideoPlaysTheLoopOnlyWaitsForMessages) {
    video_playing = 1;
    hl::post_at(400, plat::WM_KEYDOWN, plat::VK_SPACE);  // ends the video
    run_until(600);
    for (std::uint32_t t : times_of(plat::WM_USER)) EXPECT_GE(t, 400u);
    EXPECT_FALSE(times_of(plat::WM_USER).empty());
}

}  // namespace

// The window procedure's input state: keys, clicks and their deferral.
#include <gtest/gtest.h>

#include <cstring>

#include "items/held_item.h"
#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "support/shell_harness.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"

namespace hl = plat::headless;

namespace {

class WindowProc : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_shell();
        test_support::open_logged_window();
    }
    static void send(std::uint32_t id, std::uint32_t wparam = 0, std::uint32_t lparam = 0) {
        window_proc(main_window, id, wparam, lparam);
    }
    static void press(int x, int y) { send(plat::WM_LBUTTONDOWN, 1, hl::mouse_lparam(x, y)); }
    static void release(int x, int y) { send(plat::WM_LBUTTONUP, 0, hl::mouse_lparam(x, y)); }
    static std::vector<std::uint32_t> drain_keys() {
        std::vector<std::uint32_t> keys;
        while (const std::uint32_t k = read_key()) keys.push_back(k);
        return keys;
    }
};

TEST_F(WindowProc, KeysAreQueuedInOrderButCtrlAndShiftOnlySetTheirFlags) {
    send(plat::WM_KEYDOWN, plat::VK_CONTROL);
    send(plat::WM_KEYDOWN, plat::VK_SHIFT);
    send(plat::WM_KEYDOWN, 'A');
    send(plat::WM_KEYDOWN, plat::VK_ESCAPE);
    EXPECT_EQ(ctrl_held, 1);
    EXPECT_EQ(shift_held, 1);
    EXPECT_EQ(drain_keys(), (std::vector<std::uint32_t>{'A', plat::VK_ESCAPE}));
    send(plat::WM_KEYUP, plat::VK_CONTROL);
    send(plat::WM_KEYUP, plat::VK_SHIFT);
    EXPECT_EQ(ctrl_held, 0);
    EXPECT_EQ(shift_held, 0);
}

TEST_F(WindowProc, AFullKeyRingDropsNewKeysAndKeepsTheUnreadOnes) {
    for (std::uint32_t k = 0; k < 20; ++k) send(plat::WM_KEYDOWN, 'A' + k);
    const auto keys = drain_keys();
    ASSERT_EQ(keys.size(), 15u);
    for (std::uint32_t k = 0; k < 15; ++k) EXPECT_EQ(keys[k], 'A' + k);
    send(plat::WM_KEYDOWN, 'Z');
    EXPECT_EQ(drain_keys(), (std::vector<std::uint32_t>{'Z'}));
}

TEST_F(WindowProc, AKeyDuringAVideoEndsItAndIsStillQueued) {
    video_playing = 1;
    send(plat::WM_KEYDOWN, plat::VK_SPACE);
    EXPECT_EQ(video_playing, 0);
    EXPECT_EQ(drain_keys(), (std::vector<std::uint32_t>{plat::VK_SPACE}));
}

TEST_F(WindowProc, AKeyOverALocationPictureClosesItAndIsNotQueued) {
    game_mode = mode_location_picture;
    send(plat::WM_KEYDOWN, plat::VK_SPACE);
    EXPECT_EQ(game_mode, mode_in_game);
    EXPECT_TRUE(drain_keys().empty());
}

TEST_F(WindowProc, ReleasesBecomeMenuClicksByModeAndButton) {
    struct row {
        i32 mode;
        std::uint32_t message;
        std::uint32_t expected_clicks;
    };
    const row rows[] = {
        {mode_main_menu, plat::WM_LBUTTONUP, 1}, {mode_options, plat::WM_LBUTTONUP, 1},
        {mode_in_game, plat::WM_LBUTTONUP, 0},   {mode_location_picture, plat::WM_LBUTTONUP, 0},
        {mode_main_menu, plat::WM_RBUTTONUP, 2}, {mode_in_game, plat::WM_RBUTTONUP, 2},
    };
    for (const row& r : rows) {
        test_support::reset_shell();
        test_support::open_logged_window();
        game_mode = r.mode;
        send(r.message, 0, hl::mouse_lparam(20, 30));
        EXPECT_EQ(mouse_clicks, r.expected_clicks) << "mode " << r.mode << " message " << r.message;
        EXPECT_EQ(mouse_x, 20);
        EXPECT_EQ(mouse_y, 30);
    }
}

TEST_F(WindowProc, AReleaseOnTheMapIsDeferredWithItsHoverSnapshot) {
    press(500, 300);
    hovered_unit = 7;
    hovered_pile = 3;
    hovered_pile_row = 41;
    hovered_pile_col = 17;
    release(502, 301);
    EXPECT_EQ(click_pending, 1);
    EXPECT_EQ(pending_click_lparam, hl::mouse_lparam(502, 301));
    EXPECT_EQ(pending_click_hover.unit, 7);
    EXPECT_EQ(pending_click_hover.pile, 3);

    // The frame after the release sees something else under a moved pointer.
    hovered_unit = 0;
    hovered_pile = -1;
    hovered_pile_row = 2;
    hovered_pile_col = 3;
    send(plat::WM_MOUSEMOVE, 0, hl::mouse_lparam(800, 100));
    send(plat::WM_USER + 1, pending_click_wparam, pending_click_lparam);
    // The click was carried out with the snapshot put back. The frame that
    // follows it clears the other hover results, but not the hovered pile's
    // cell, which therefore still shows it.
    EXPECT_EQ(hovered_pile_row, 41);
    EXPECT_EQ(hovered_pile_col, 17);
    EXPECT_EQ(click_pending, 0);
    EXPECT_EQ(mouse_x, 800);  // the pointer's own position is put back afterwards
    EXPECT_EQ(mouse_y, 100);
    EXPECT_EQ(pressed_code, hit_code_none);
}

TEST_F(WindowProc, WhereAReleaseIsCarriedOutDependsOnTheBagStripAndThePanel) {
    struct row {
        const char* name;
        i32 bag_strip, x, y;
        i32 deferred;
    };
    const row rows[] = {
        {"map area", 0, 500, 707, 1},
        {"below the map area", 0, 500, 708, 0},
        {"above the open bag strip", 1, 500, 638, 1},
        {"on the open bag strip", 1, 500, 639, 0},
        {"side panel", 0, 139, 300, 0},
    };
    for (const row& r : rows) {
        test_support::reset_shell();
        test_support::open_logged_window();
        bag_strip_unit = r.bag_strip;
        press(r.x, r.y);
        release(r.x, r.y);
        EXPECT_EQ(click_pending, r.deferred) << r.name;
        if (!r.deferred) {
            EXPECT_EQ(pressed_code, hit_code_none) << r.name;
        }
    }
}

TEST_F(WindowProc, ADoubleClickDropsThePendingClickAndSwallowsItsRelease) {
    press(500, 300);
    release(500, 300);
    ASSERT_EQ(click_pending, 1);
    send(plat::WM_LBUTTONDBLCLK, 1, hl::mouse_lparam(500, 300));
    EXPECT_EQ(click_pending, 0);
    EXPECT_EQ(ignore_button_up, 1);
    release(500, 300);
    EXPECT_EQ(ignore_button_up, 0);
    EXPECT_EQ(click_pending, 0);
    EXPECT_EQ(mouse_held & 1, 0u);
}

TEST_F(WindowProc, APendingClickIsDroppedWhenTheGameScreenWasLeft) {
    press(500, 300);
    release(500, 300);
    game_mode = mode_main_menu;
    send(plat::WM_USER + 1, pending_click_wparam, pending_click_lparam);
    EXPECT_EQ(click_pending, 0);
}

// The click waits half the double-click time; a tick in between that leaves
// the game screen (here the hero's death sends the game to the menu) drops
// it there, so it is never carried out on a later game screen.
TEST_F(WindowProc, APendingClickIsDroppedByTheTickThatLeavesTheGameScreen) {
    // The ticks run the units: none of an earlier whole run may act here.
    std::memset(units, 0, sizeof units);
    std::memset(groups, 0, sizeof groups);
    hero = &units[0];
    player_group = &groups[0];
    player_group->count = 1;
    press(500, 300);
    release(500, 300);
    send(plat::WM_USER);
    ASSERT_EQ(game_mode, mode_in_game);
    EXPECT_EQ(click_pending, 1);  // an ordinary tick keeps it waiting

    hero->kind = 0x80;
    send(plat::WM_USER);
    ASSERT_EQ(game_mode, mode_enter_menu);
    EXPECT_EQ(click_pending, 0);
}

TEST_F(WindowProc, ThePressStartsARubberBandOnlyWithThePlainPointerOnTheMap) {
    press(500, 300);
    EXPECT_EQ(band_drag, 1);
    EXPECT_EQ(button_down_time, plat::time_ms());
    send(plat::WM_MOUSEMOVE, 0, hl::mouse_lparam(600, 350));
    // The band is kept in map pixels.
    EXPECT_EQ(band_x1, 600 - view_offset_x);
    EXPECT_EQ(band_y1, 350 - view_offset_y);
    release(600, 350);

    test_support::reset_shell();
    test_support::open_logged_window();
    cursor_mode = cursor_place_target;  // a press on the map keeps the targeting
    press(500, 300);
    EXPECT_EQ(band_drag, 0);
}

// A release over another target than the press is no click, and the band
// that the press started ends there too.
TEST_F(WindowProc, AReleaseOverAnotherTargetIsNoClickAndEndsTheBand) {
    press(500, 300);
    ASSERT_EQ(band_drag, 1);
    pressed_code = 0x0102;  // what lay under the press; nothing lies under the release
    release(505, 300);
    EXPECT_EQ(click_pending, 0);
    EXPECT_EQ(pressed_code, hit_code_none);
    EXPECT_EQ(band_drag, 0);
}

TEST_F(WindowProc, ActivationAndTheSystemCursorMessage) {
    send(plat::WM_ACTIVATEAPP, 0x100);  // only the low byte counts
    EXPECT_EQ(app_active, 0);
    send(plat::WM_ACTIVATEAPP, 1);
    EXPECT_EQ(app_active, 1);
    EXPECT_EQ(window_proc(main_window, plat::WM_SETCURSOR, 0, 0), 1u);
}

TEST_F(WindowProc, AfterAStopRequestTheNextMessageDestroysTheWindowUnhandled) {
    exit_program("Map not load!", exit_code_fatal);
    loop_running = 1;
    send(plat::WM_KEYDOWN, 'A');
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(loop_running, 0);
    EXPECT_FALSE(plat::window_exists(main_window));
    EXPECT_TRUE(drain_keys().empty());
    EXPECT_STREQ(exit_message, "Map not load!");
    EXPECT_EQ(exit_code, exit_code_fatal);
    plat::message quit;
    ASSERT_TRUE(plat::peek_message(quit));
    EXPECT_EQ(quit.id, plat::WM_QUIT);
}

}  // namespace

// Full-screen videos on the headless machine: how one starts and what it
// stops, the names it refuses, and the ways it ends (by itself, a key, a
// click, a failed start) with the screen the game goes on to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/process.h"
#include "data/settings.h"
#include "music_switches.h"
#include "platform/headless/headless.h"
#include "script/script_ops.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "sound/media.h"
#include "sound/sound.h"
#include "sound/sound_memory.h"
#include "sound/video.h"
#include "support/shell_harness.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "units/units.h"

namespace hl = plat::headless;
using sound_test::music_switches;
using test_support::message_log;
using test_support::times_of;

namespace {

class Video : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_shell();
        test_support::open_logged_window();
        // The ticks run the game: nothing another test left (a fallen hero,
        // a band at arms) may end or change the run.
        std::memset(units, 0, sizeof units);
        std::memset(groups, 0, sizeof groups);
        hero = &units[0];
        voice_handle = speech_handle = -1;
        music_on = 1;
        game_in_progress = 0;
        return_mode = mode_in_game;
        video_handle = 0;
        music_switches().clear();
    }
    void TearDown() override {
        close_sound();
        video_playing = 0;
    }
    static void playable(std::uint32_t length = 0) {
        hl::set_video_playable(true);
        hl::set_video_length(length);
    }
    // Runs the message loop until the fake clock reaches `ms` with nothing
    // left to do.
    static void run_until(std::uint32_t ms) {
        loop_running = 1;
        hl::quit_when_idle_at(ms);
        run_message_loop();
    }
    static std::size_t count_of(std::uint32_t id) { return times_of(id).size(); }
};

TEST_F(Video, ANameIsLookedForInTheDataFoldersVideoFolderAndRefusedWhenItCouldLeaveIt) {
    const std::string too_long(video_name_limit, 'A');
    const struct {
        const char* name;
        bool plain;
    } rows[] = {
        {"POSTER.AVI", true},
        {"WIN-1.AVI", true},
        {"DEFEAT1.AVI", true},
        {"..\\HEDRAN25.CFG", false},
        {"..", false},
        {"../POSTER.AVI", false},
        {"SUB\\X.AVI", false},
        {"C:X.AVI", false},
        {"X.AVI,0,0,1,1", false},  // the rectangle is the game's, not the name's
        {"X\x01.AVI", false},
        {"", false},
        {nullptr, false},
        {too_long.c_str(), false},
    };
    for (const auto& row : rows) {
        const std::string shown = row.name ? row.name : "(null)";
        SetUp();
        std::strcpy(data_dir, "GAME\\");
        playable();
        game_mode = mode_main_menu;
        return_mode = mode_enter_menu;
        EXPECT_EQ(is_plain_video_name(row.name), row.plain ? 1 : 0) << shown;
        EXPECT_EQ(play_video(row.name), row.plain ? 1 : 0) << shown;
        EXPECT_EQ(video_playing, row.plain ? 1 : 0) << shown;
        if (row.plain) {
            EXPECT_EQ(hl::videos_started(), std::vector<std::string>{"GAME\\VIDEO\\" + shown}) << shown;
            EXPECT_EQ(game_mode, mode_main_menu) << shown;  // the screen waits for the video's end
        } else {
            EXPECT_TRUE(hl::videos_started().empty()) << shown;
            EXPECT_EQ(game_mode, mode_enter_menu) << shown;  // as after a video that cannot start
        }
        video_playing = 0;
    }
}

// The unit reply and the speech stop before the video; an effect plays on
// under it. The speech stopped second has moved down in the pool when the
// reply before it went.
TEST_F(Video, StartingStopsTheReplyAndTheSpeechButNotTheEffects) {
    std::vector<u8> recording(64, 0x80);
    std::memset(sound_directory, 0, sizeof sound_directory);
    std::memset(sound_pointers, 0, sizeof sound_pointers);
    sound_directory[5] = {1000, 64};
    sound_pointers[5] = recording.data();
    sound_on = 1;
    ASSERT_EQ(open_sound(main_window), 1);
    const sound_handle effect = play_sound(5, 0, 0, 1);
    voice_handle = play_sound(5, 0, 0, 1);
    speech_handle = play_sound(5, 0, 0, 1);
    ASSERT_EQ(speech_handle, 3);
    const plat::sound_buffer effect_buffer = sound_buffers[effect - 1];
    playable();
    ASSERT_EQ(play_video("DEFEAT0.AVI"), 1);
    EXPECT_EQ(voice_handle, -1);
    EXPECT_EQ(speech_handle, -1);
    ASSERT_EQ(sound_buffer_count, 1);
    EXPECT_EQ(sound_buffers[0], effect_buffer);
    const auto& buffers = hl::sound_buffers();
    EXPECT_TRUE(buffers[static_cast<std::size_t>(effect_buffer - 1)].playing);
    for (const auto& b : buffers) {
        if (b.id == effect_buffer) continue;
        EXPECT_TRUE(b.released && !b.playing) << b.id;
    }
    std::memset(sound_pointers, 0, sizeof sound_pointers);
}

// The music is silenced for the video and comes back at the player's
// setting however the video ends, or when it never starts.
TEST_F(Video, TheMusicComesBackAtTheSettingAfterEveryVideo) {
    for (const i32 setting : {0, 1}) {
        for (const bool plays : {false, true}) {
            SetUp();
            music_on = setting;
            if (plays) playable();
            play_video("POSTER.AVI");
            if (plays) {
                EXPECT_EQ(music_switches(), std::vector<i32>{0}) << setting;
                end_video();
            }
            EXPECT_EQ(music_switches(), (std::vector<i32>{0, setting})) << setting << plays;
        }
    }
}

// Back on the game screen the side panel and the bag strip are drawn again
// (here: the strip that has no place in the open panel is hidden); a video
// that leads to the menu leaves them be.
TEST_F(Video, OnlyTheWayBackToTheGameRedrawsThePanelAndTheStrip) {
    for (const i32 back : {static_cast<i32>(mode_in_game), static_cast<i32>(mode_enter_menu)}) {
        for (const bool plays : {false, true}) {
            SetUp();
            panel_mode = panel_exchange;
            bag_strip_unit = 2;
            return_mode = back;
            if (plays) playable();
            play_video("DEFEAT1.AVI");
            if (plays) {
                EXPECT_EQ(bag_strip_unit, 2) << back;
                end_video();
            }
            EXPECT_EQ(game_mode, back);
            EXPECT_EQ(bag_strip_unit, back == mode_in_game ? 0 : 2) << back << plays;
        }
    }
}

// The end message of a video a key already ended comes too late to move the
// game again: the menu the key led to stays.
TEST_F(Video, AnEndMessageAfterTheVideoWasCutShortChangesNothing) {
    playable();
    return_mode = mode_enter_menu;
    ASSERT_EQ(play_video("POSTER.AVI"), 1);
    window_proc(main_window, plat::WM_KEYDOWN, plat::VK_SPACE, 1);
    EXPECT_EQ(game_mode, mode_enter_menu);
    EXPECT_EQ(hl::video_frees(), 1);
    game_mode = mode_main_menu;  // the next tick drew the menu
    music_switches().clear();
    window_proc(main_window, plat::WM_VIDEO_NOTIFY, 0, 2);
    EXPECT_EQ(game_mode, mode_main_menu);
    EXPECT_EQ(hl::video_frees(), 1);
    EXPECT_TRUE(music_switches().empty());
}

// A second video started over the first (a taken village's, then the
// victory's in the same tick) stops the first one; its own way back holds.
TEST_F(Video, AVideoStartedOverAnotherStopsTheFirst) {
    playable();
    hero->body_type = 3;
    return_mode = mode_in_game;
    ASSERT_EQ(play_video("DEFEAT0.AVI"), 1);
    act_win_video(0);
    EXPECT_EQ(hl::video_frees(), 1);
    EXPECT_EQ(hl::videos_started(), (std::vector<std::string>{"VIDEO\\DEFEAT0.AVI", "VIDEO\\WIN3.AVI"}));
    EXPECT_EQ(video_playing, 1);
    end_video();
    EXPECT_EQ(game_mode, mode_enter_menu);
    EXPECT_EQ(hl::video_frees(), 2);
}

// While the video plays no tick runs; whatever ends it, the ticks come back
// after that moment, in the mode the video led to.
TEST_F(Video, TheWaysAPlayingVideoEnds) {
    using plat::WM_KEYDOWN, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_MOUSEMOVE,
        plat::WM_RBUTTONDOWN, plat::WM_RBUTTONUP, plat::WM_USER, plat::WM_VIDEO_NOTIFY;
    const auto left_click = [] {
        hl::post_at(200, WM_MOUSEMOVE, 0, hl::mouse_lparam(500, 300));
        hl::post_at(300, WM_LBUTTONDOWN, 1, hl::mouse_lparam(500, 300));
        hl::post_at(340, WM_LBUTTONUP, 0, hl::mouse_lparam(500, 300));
    };
    const auto right_click = [] {
        hl::post_at(300, WM_RBUTTONDOWN, 2, hl::mouse_lparam(500, 300));
        hl::post_at(340, WM_RBUTTONUP, 0, hl::mouse_lparam(500, 300));
    };
    const auto key = [] { hl::post_at(300, WM_KEYDOWN, 'M', 1); };
    const auto nothing = [] {};
    const struct {
        const char* name;
        bool playable;
        void (*input)();
        std::uint32_t ended_at;  // the first tick comes after this
        std::size_t end_messages;
        std::size_t keys;
    } rows[] = {
        {"it ends by itself", true, +nothing, 500, 1, 0},
        {"a key cuts it short", true, +key, 300, 0, 1},
        {"a left click cuts it short", true, +left_click, 300, 1, 0},
        {"a right click cuts it short", true, +right_click, 300, 1, 0},
        {"it cannot start", false, +nothing, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SetUp();
        if (row.playable) playable(500);
        row.input();
        hero->body_type = 1;
        act_win_video(0);  // the victory: back to the menu, the won game kept
        EXPECT_EQ(game_mode, row.playable ? mode_in_game : mode_enter_menu) << row.name;
        std::uint32_t end_seen = 0;
        i32 mode_at_end = -1;
        hl::watch_deliveries([&](const hl::delivered_message& m) {
            if (m.id == WM_VIDEO_NOTIFY || m.id == WM_KEYDOWN) {
                end_seen = m.at;
                mode_at_end = game_mode;
            }
        });
        // The menu it leads to cannot be drawn without data: the run stops at
        // the first tick after the video, which is all this looks at.
        run_until(1000);
        hl::watch_deliveries({});
        const auto ticks = times_of(WM_USER);
        ASSERT_FALSE(ticks.empty()) << row.name;
        EXPECT_GE(ticks.front(), row.ended_at) << row.name;
        EXPECT_LE(ticks.front(), row.ended_at + 78) << row.name;
        EXPECT_EQ(count_of(WM_VIDEO_NOTIFY), row.end_messages) << row.name;
        EXPECT_EQ(count_of(WM_KEYDOWN), row.keys) << row.name;
        if (row.playable) {
            EXPECT_EQ(end_seen, row.ended_at) << row.name;
            EXPECT_EQ(mode_at_end, mode_enter_menu) << row.name;
        }
        EXPECT_EQ(video_playing, 0) << row.name;
        EXPECT_EQ(game_in_progress, -1) << row.name;  // the menu offers to go on with the won game
        EXPECT_EQ(hl::video_frees(), row.playable ? 1 : 0) << row.name;
        // A click on the video is the video's: neither its press nor its
        // release nor the pointer's move reaches the game, so the menu after
        // it sees no click.
        for (const std::uint32_t mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP})
            EXPECT_EQ(count_of(mouse), 0u) << row.name << " " << mouse;
        EXPECT_EQ(mouse_clicks, 0u) << row.name;
    }
}

// A double click that a video cut in two: its release comes up on the
// video, which takes it. The game holds no button after the video, and the
// first click there is carried out (held back for a double click, as on the
// map area), not swallowed as the double click's release.
TEST_F(Video, AReleaseTheVideoTookLeavesNoButtonHeldAfterIt) {
    using plat::WM_LBUTTONDBLCLK, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP;
    playable();
    game_mode = mode_in_game;
    panel_mode = panel_map;
    const u32 at = hl::mouse_lparam(500, 300);
    window_proc(main_window, WM_LBUTTONDOWN, 1, at);
    window_proc(main_window, WM_LBUTTONUP, 0, at);
    window_proc(main_window, WM_LBUTTONDBLCLK, 1, at);
    ASSERT_EQ(ignore_button_up, 1);
    // The tick that handled the next message started the video.
    ASSERT_EQ(play_video("DEFEAT0.AVI"), 1);
    window_proc(main_window, plat::WM_SETCURSOR, 0, 0);
    EXPECT_EQ(ignore_button_up, 0);
    EXPECT_EQ(mouse_held, 0u);
    end_video();
    ASSERT_EQ(game_mode, mode_in_game);
    window_proc(main_window, WM_LBUTTONDOWN, 1, at);
    window_proc(main_window, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(click_pending, 1);
}

// The key that cut a video short is still read by the screen after it.
TEST_F(Video, TheKeyThatEndsAVideoIsStillQueued) {
    playable();
    ASSERT_EQ(play_video("DEFEAT0.AVI"), 1);
    const i32 before = key_write_index;
    window_proc(main_window, plat::WM_KEYDOWN, 'M', 1);
    EXPECT_EQ(video_playing, 0);
    EXPECT_EQ(key_write_index, (before + 1) & (key_ring_size - 1));
    EXPECT_EQ(key_ring[before], static_cast<u32>('M'));
}

// The poster is the first mode: played, it holds the start until it ends;
// missing, the menu comes at once.
TEST_F(Video, ThePosterLeadsToTheMenuWhetherItPlaysOrNot) {
    for (const bool plays : {true, false}) {
        SetUp();
        game_mode = mode_poster_video;
        if (plays) playable();
        std::vector<i32> modes_after_ticks;
        hl::watch_deliveries([&](const hl::delivered_message& m) {
            if (m.id == plat::WM_USER) modes_after_ticks.push_back(game_mode);
        });
        run_until(300);
        hl::watch_deliveries({});
        ASSERT_FALSE(modes_after_ticks.empty());
        EXPECT_EQ(modes_after_ticks.front(), plays ? mode_poster_video : mode_enter_menu) << plays;
        EXPECT_EQ(hl::videos_started(), std::vector<std::string>{"VIDEO\\POSTER.AVI"});
        if (plays) {
            EXPECT_EQ(times_of(plat::WM_USER).size(), 1u);
        }
        EXPECT_EQ(video_playing, plays ? 1 : 0);
    }
}

}  // namespace

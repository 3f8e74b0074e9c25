// Whole runs on the sample world with videos that play, each twice with the
// same result. The poster at start plays to its end and the main menu
// follows; a new game; the hero falls and the game-over video plays until a
// key cuts it short, back to the menu. And the story's end played with the
// mouse: the headman's second request, Dubki taken and its video back to the
// game screen, the headman's last line and the victory's video, and the
// menu's continue back into the won game. After every video the music is
// back at the music setting's level.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "support/sample_run.h"
#include "story_end_run.h"
#include "units/units.h"
#include "video_watch.h"
#include "support/sample_world_places.h"

namespace hl = plat::headless;

namespace {

constexpr std::uint32_t poster_length = 600;
constexpr std::uint32_t hero_falls_at = 5000, key_at = 5600, run_end = 7000;
// The music buffer's volume: with the music setting on, silenced; no music.
constexpr i32 music_full = 0, music_silent = -10000, no_music = 1;

struct run_record {
    i32 started = 0;
    i32 code = 0;
    std::string message;
    std::vector<std::pair<std::uint32_t, i32>> modes;  // each change of mode, with the message it came at
    std::vector<std::string> videos;
    std::vector<std::uint32_t> video_ends;    // when the end message reached the window
    std::vector<std::uint32_t> video_ticks;   // ticks that came while a video played
    std::vector<int> frames_during_videos;    // screen copies made while each video played
    i32 final_mode = -1;
    i32 final_in_progress = 99;
    u64 screen_hash = 0;
    std::vector<hl::delivered_message> messages;
    std::vector<test_support::video_seen> seen;
};

run_record play_once() {
    test_support::start_sample_run();
    hl::set_video_playable(true);
    hl::set_video_length(poster_length);
    test_support::post_new_game(3400);
    test_support::post_key(key_at, plat::VK_SPACE);
    run_record r;
    test_support::video_watch watch;
    int copies_at_start = 0;
    i32 last_mode = -1;
    bool playing = false;
    hl::watch_deliveries([&](const hl::delivered_message& m) {
        if (m.id == plat::WM_VIDEO_NOTIFY && m.lparam == 2) r.video_ends.push_back(m.at);
        if (game_mode != last_mode) r.modes.emplace_back(m.at, last_mode = game_mode);
        if (m.id == plat::WM_USER) {
            if (playing) r.video_ticks.push_back(m.at);
            // The test's own step: the hero falls on the game screen.
            if (game_mode == mode_in_game && m.at >= hero_falls_at) hero->kind |= kind_removed;
        }
        if (video_playing && !playing) copies_at_start = hl::display().copies;
        if (!video_playing && playing) r.frames_during_videos.push_back(hl::display().copies - copies_at_start);
        playing = video_playing != 0;
        watch.after_message(m.id == plat::WM_USER);
    });
    r.started = test_support::run_sample_world(run_end);
    r.code = exit_code;
    r.message = exit_message;
    r.videos = hl::videos_started();
    r.final_mode = game_mode;
    r.final_in_progress = game_in_progress;
    r.screen_hash = test_support::screen_hash();
    r.messages = hl::delivered();
    r.seen = watch.videos();
    return r;
}

TEST(VideoRun, ThePosterThenANewGameThenTheGameOverVideoCutShortByAKey) {
    const run_record a = play_once();
    EXPECT_EQ(a.started, 1);
    EXPECT_EQ(a.code, 0) << a.message;
    EXPECT_EQ(a.videos, (std::vector<std::string>{"VIDEO\\POSTER.AVI", "VIDEO\\GAMEOVER.AVI"}));
    // The poster ended by itself, its length after the first tick; the
    // game-over video was ended by the key, so no end message came for it.
    ASSERT_EQ(a.video_ends.size(), 1u);
    EXPECT_EQ(a.video_ends[0], 78 + poster_length);
    // No tick and no frame while either video played.
    EXPECT_TRUE(a.video_ticks.empty());
    EXPECT_EQ(a.frames_during_videos, (std::vector<int>{0, 0}));
    // Poster, the menu, the new hero, the game, the video over the fallen
    // hero, and the menu again with no game to go on with.
    std::vector<i32> modes;
    for (const auto& [at, mode] : a.modes) modes.push_back(mode);
    EXPECT_EQ(modes, (std::vector<i32>{mode_poster_video, mode_enter_menu, mode_main_menu, mode_new_hero,
                                       mode_start_game, mode_in_game, mode_enter_menu, mode_main_menu}));
    ASSERT_EQ(a.modes.size(), 8u);
    EXPECT_EQ(a.modes[1].first, 78 + poster_length);  // the menu only at the poster's end
    EXPECT_EQ(a.modes[6].first, key_at);              // and again at the key
    EXPECT_EQ(a.final_mode, mode_main_menu);
    EXPECT_EQ(a.final_in_progress, 0);
    // The music: none yet under the poster, the village's silenced under the
    // game over; the menu's tune after each at the setting's level (music
    // on: full volume).
    ASSERT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(a.seen[0].music_during, no_music);
    EXPECT_EQ(a.seen[1].music_during, music_silent);
    for (const test_support::video_seen& v : a.seen) EXPECT_EQ(v.music_after, music_full) << v.name;

    const run_record b = play_once();
    EXPECT_EQ(a.modes, b.modes);
    EXPECT_EQ(a.videos, b.videos);
    EXPECT_EQ(a.video_ends, b.video_ends);
    EXPECT_EQ(a.screen_hash, b.screen_hash);
    EXPECT_EQ(a.messages, b.messages);
}

TEST(VideoRun, TheStorysEndTakesDubkiThenTheVictoryAndTheMenuContinuesTheWonGame) {
    namespace pl = sample_world::places;
    const test_support::story_record a = test_support::play_the_story_end(poster_length);
    ASSERT_EQ(a.unfinished, "");
    EXPECT_EQ(a.faults, "");
    EXPECT_EQ(a.raids, 0);
    // Asked, Dubki is hostile, shown on the world map and in the journal.
    EXPECT_TRUE(a.asked_in_journal);
    EXPECT_TRUE(a.dubki_hostile);
    EXPECT_TRUE(a.dubki_shown);
    // Fought, the hamlet gave up: taken and at peace, its men standing down.
    EXPECT_TRUE(a.dubki_taken);
    EXPECT_TRUE(a.dubki_at_peace);
    EXPECT_EQ(a.folk_alarm_after, 0);
    // The headman's last line: the journal moves on and the game is won.
    EXPECT_TRUE(a.freed_in_journal);
    EXPECT_TRUE(a.asked_left_journal);
    EXPECT_EQ(a.in_progress_at_the_menu, -1);
    // Continued, the party arrives where its world cell leads: Kiringholm.
    EXPECT_EQ(a.location_after_continuing, pl::village);
    EXPECT_TRUE(a.hero_on_the_map);
    // The videos: the poster, the taken village of the first nation (back
    // to the game screen, whose first frame copies the redrawn side panel
    // from the screen's corner), the hunter's victory (to the menu).
    ASSERT_EQ(a.videos.size(), 3u);
    EXPECT_EQ(a.videos[0].name, "VIDEO\\POSTER.AVI");
    EXPECT_EQ(a.videos[1].name, "VIDEO\\DEFEAT0.AVI");
    EXPECT_EQ(a.videos[2].name, "VIDEO\\WIN1.AVI");
    EXPECT_EQ(a.videos[1].mode_after, mode_in_game);
    EXPECT_EQ(a.videos[1].first_copy_left, 0);
    EXPECT_EQ(a.videos[1].first_copy_top, 0);
    EXPECT_EQ(a.videos[2].mode_after, mode_enter_menu);
    EXPECT_EQ(a.videos[1].music_during, music_silent);
    EXPECT_EQ(a.videos[2].music_during, music_silent);
    for (const test_support::video_seen& v : a.videos) {
        EXPECT_EQ(v.frames_during, 0) << v.name;
        EXPECT_EQ(v.music_after, music_full) << v.name;
    }

    const test_support::story_record b = test_support::play_the_story_end(poster_length);
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.videos, a.videos);
    EXPECT_EQ(b.hashes, a.hashes);
}

}  // namespace

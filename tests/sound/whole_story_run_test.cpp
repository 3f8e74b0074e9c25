// The sample world's whole story played twice, each time in two programs
// (whole_story_run.h): from a new game through the headman's request, the
// two robbers, the payment, Марфа joining, a trade and her brew, the clan's
// raid on Dubki, Dubki taken (its video) and the game saved; then, loaded in
// a fresh program, the clan's camp taken (the video of a village of another
// nation) and its men sent away, so that no rider sets out any more, the
// headman's last line, the victory's video and the won game continued. Both
// plays are alike: the screens of every step, the sounds, the saved slot and
// the world's bytes at the end of each half, the raids and the videos.
//
// HEDRAN_SAMPLE_SCREENS=<folder> keeps the screens of both halves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/cp866.h"
#include "data/save_slot_image.h"
#include "items/item_types.h"
#include "shell/game_modes.h"
#include "support/harness/fresh_process.h"
#include "support/sample_run.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_places.h"
#include "support/save_slot_writer.h"
#include "whole_story_run.h"

namespace {

using namespace test_support;
namespace clan = sample_world::clan;
namespace pl = sample_world::places;

constexpr auto text_taken = "Поселение захвачено воинами клана Желтых собак пустыни"_cp866;
// The music buffer's volume: with the music setting on, silenced.
constexpr i32 music_full = 0, music_silent = -10000;

struct whole_story {
    first_half first;
    second_half second;
};

void forget_the_slot() {
    for (const std::string& name : {fixture::save_slot_name(story_slot), std::string("HEDRAN2.SAV")})
        std::remove(sample_world_folder().file(name).c_str());
}

// The second half runs in a copy of this process taken before anything was
// played.
whole_story play_the_whole_story(fresh_process& second) {
    forget_the_slot();
    whole_story w;
    w.first = play_the_first_half();
    w.second = second_half_from(second.run().value_or(""));
    forget_the_slot();
    return w;
}

// A video that led where it should, the music silenced under it and back at
// the setting's level after it, no frame composed while it played.
void expect_video(const video_seen& v, const char* name, i32 mode_after) {
    SCOPED_TRACE(name);
    EXPECT_EQ(v.name, std::string("VIDEO\\") + name);
    EXPECT_EQ(v.mode_after, mode_after);
    EXPECT_EQ(v.frames_during, 0);
    EXPECT_EQ(v.music_after, music_full);
    // Back on the game screen, the first frame copies the redrawn side panel
    // from the screen's corner.
    if (mode_after == mode_in_game) {
        EXPECT_EQ(v.music_during, music_silent);
        EXPECT_EQ(v.first_copy_left, 0);
        EXPECT_EQ(v.first_copy_top, 0);
    }
}

void expect_the_first_half(const first_half& r) {
    ASSERT_EQ(r.unfinished, "") << walks_away(r);
    EXPECT_EQ(r.faults, "");
    // The quest: the robbers fell, the hero was paid, Марфа joined and
    // brewed her balm, and the draught bought was drunk.
    EXPECT_TRUE(r.robbers_fell);
    EXPECT_TRUE(r.paid_in_journal);
    EXPECT_EQ(r.party_after_recruiting, 3);
    EXPECT_EQ(r.draught_type_after, type_empty_jar);
    EXPECT_EQ(r.jar_type_after, type_healing_balm);
    // The clan's riders took Dubki, the box telling so.
    ASSERT_FALSE(r.raids.empty());
    EXPECT_EQ(r.raids.front().location, clan::hamlet);
    EXPECT_EQ(r.raids.front().text, std::string(text_taken));
    // Asked, Dubki is hostile; both places show on the world map; the
    // journal tells of the request.
    EXPECT_TRUE(r.asked_in_journal);
    EXPECT_TRUE(r.dubki_hostile);
    EXPECT_TRUE(r.dubki_shown);
    EXPECT_TRUE(r.camp_shown);
    // The hamlet gave up: taken and at peace, its men standing down.
    EXPECT_TRUE(r.dubki_taken);
    EXPECT_TRUE(r.dubki_at_peace);
    EXPECT_EQ(r.folk_alarm_after, 0);
    // Saved there.
    ASSERT_EQ(r.saved_slot.size(), save_slot_bytes);
    const auto saved = fixture::empty_save_slot();
    std::memcpy(saved.get(), r.saved_slot.data(), save_slot_bytes);
    const i32 party_location = saved->groups[player_group_index].location_id;
    EXPECT_EQ(party_location, clan::hamlet);
    // The poster at the start, the village of the first nation taken.
    ASSERT_EQ(r.videos.size(), 2u);
    expect_video(r.videos[0], "POSTER.AVI", mode_enter_menu);
    expect_video(r.videos[1], "DEFEAT0.AVI", mode_in_game);
}

void expect_the_second_half(const second_half& r) {
    ASSERT_EQ(r.unfinished, "");
    EXPECT_EQ(r.faults, "");
    // The world loaded is the slot's, byte for byte.
    EXPECT_EQ(r.difference_from_save, -1);
    // The camp gave up with one of its men still standing; told to go, the
    // band left, the journal tells of it, and no rider set out after.
    EXPECT_TRUE(r.camp_taken);
    EXPECT_TRUE(r.camp_at_peace);
    EXPECT_EQ(r.clansmen_standing_after, 1);
    EXPECT_TRUE(r.clan_gone_in_journal);
    EXPECT_EQ(r.band_after_leaving, 0);
    EXPECT_EQ(r.parties_set_out_after, 0);
    // The headman's last line: the journal moves on and the game is won;
    // continued, the party arrives where its world cell leads, Kiringholm.
    EXPECT_TRUE(r.freed_in_journal);
    EXPECT_TRUE(r.asked_left_journal);
    EXPECT_EQ(r.in_progress_at_the_menu, -1);
    EXPECT_EQ(r.location_after_continuing, pl::village);
    EXPECT_TRUE(r.hero_on_the_map);
    // The poster at the start, the village of another nation taken, the
    // prince's warrior's victory to the menu.
    ASSERT_EQ(r.videos.size(), 3u);
    expect_video(r.videos[0], "POSTER.AVI", mode_enter_menu);
    expect_video(r.videos[1], "DEFEAT1.AVI", mode_in_game);
    expect_video(r.videos[2], "WIN3.AVI", mode_enter_menu);
    EXPECT_EQ(r.videos[2].music_during, music_silent);
}

TEST(WholeStoryRun, FromANewGameToTheVictoryWithASaveLoadedInAFreshProgramTwiceAlike) {
    fresh_process second_a([] { return to_text(play_the_second_half()); });
    fresh_process second_b([] { return to_text(play_the_second_half()); });
    const whole_story a = play_the_whole_story(second_a);
    expect_the_first_half(a.first);
    expect_the_second_half(a.second);

    const whole_story b = play_the_whole_story(second_b);
    EXPECT_EQ(b.first.unfinished, "");
    EXPECT_EQ(b.second.unfinished, "");
    EXPECT_EQ(b.first.screens, a.first.screens);
    EXPECT_EQ(b.first.sounds, a.first.sounds);
    EXPECT_EQ(b.first.world, a.first.world);
    EXPECT_TRUE(b.first.saved_slot == a.first.saved_slot);
    ASSERT_EQ(b.first.raids.size(), a.first.raids.size());
    for (std::size_t k = 0; k < a.first.raids.size(); ++k) {
        EXPECT_EQ(b.first.raids[k].tick, a.first.raids[k].tick) << k;
        EXPECT_EQ(b.first.raids[k].hash, a.first.raids[k].hash) << k;
    }
    EXPECT_EQ(b.first.videos, a.first.videos);
    EXPECT_EQ(b.second.screens, a.second.screens);
    EXPECT_EQ(b.second.sounds, a.second.sounds);
    EXPECT_EQ(b.second.world, a.second.world);
    EXPECT_EQ(b.second.videos, a.second.videos);
}

}  // namespace

#pragma once
// The sample world's whole story played with the mouse (and the keys a
// player presses), on the headless machine with videos that play for a set
// time, in two programs. The first: a new game with the prince's warrior,
// the headman's request, the thicket's two robbers, the payment, Марфа
// joining, a trade with the healer, Марфа's balm, the journal read until the
// clan's riders have taken Dubki, the headman's second request, the road to
// Dubki and the hamlet taken, and the game saved. The second, a fresh copy of
// the test process: the slot loaded from the menu, the sand track to the
// clan's camp, the camp taken and its men sent away, the way home, the
// headman's last line and the victory, and the menu's continue back into
// the won game. Each half notes what the story changed, the screens of its
// steps, the sounds it made and the world's bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"
#include "support/harness/life_run_steps.h"
#include "support/harness/quest_steps.h"
#include "video_watch.h"

namespace test_support {

// What both halves note: how far they got, the screen of every step, the
// sounds made, the videos and the world at the end.
struct half_record {
    std::string unfinished, faults;
    std::vector<u64> screens;
    u64 sounds = 0, world = 0;
    std::vector<video_seen> videos;
};

struct first_half : quest_record, half_record {
    std::vector<raid_seen> raids;
    i32 raid_tick = -1;
    bool asked_in_journal = false, dubki_hostile = false, dubki_shown = false, camp_shown = false;
    bool dubki_taken = false, dubki_at_peace = false;
    i32 folk_alarm_after = -1;
    std::vector<u8> saved_slot;
};

struct second_half : half_record {
    long difference_from_save = -2;  // the first byte the loaded world differs from the slot in; -1 none
    bool camp_taken = false, camp_at_peace = false, clan_gone_in_journal = false;
    i32 clansmen_standing_after = -1, band_after_leaving = -1;
    i32 parties_out_when_gone = -1, parties_set_out_after = -1;
    bool freed_in_journal = false, asked_left_journal = false;
    i32 in_progress_at_the_menu = 0;
    i32 location_after_continuing = 0;
    bool hero_on_the_map = false;
};

// The slot the first half saves into and the second loads.
constexpr i32 story_slot = 6;
// How long a video plays on the headless machine.
constexpr std::uint32_t story_video_length = 600;

first_half play_the_first_half();
second_half play_the_second_half();

// The second half's record as the second program hands it back, and read
// again.
std::string to_text(const second_half& r);
second_half second_half_from(const std::string& text);

}  // namespace test_support

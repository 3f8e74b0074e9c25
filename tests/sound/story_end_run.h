#pragma once
// The sample world's story played to its end with the mouse, on the
// headless machine with videos that play for a set time: the headman's
// second request, the road to Dubki on the world map, the fight in the
// hamlet until it gives up and its video, the way home, the headman's last
// line and the victory's video, and the main menu's continue back into the
// world.
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"
#include "video_watch.h"

namespace test_support {

struct story_record {
    std::string unfinished, faults;
    std::vector<video_seen> videos;
    std::vector<u64> hashes;
    i32 raids = 0;
    bool asked_in_journal = false, dubki_hostile = false, dubki_shown = false;
    bool dubki_taken = false, dubki_at_peace = false;
    i32 folk_alarm_after = -1;
    bool freed_in_journal = false, asked_left_journal = false;
    i32 in_progress_at_the_menu = 0;
    i32 location_after_continuing = 0;
    bool hero_on_the_map = false;
};

story_record play_the_story_end(std::uint32_t video_length);

}  // namespace test_support

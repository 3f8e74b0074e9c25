#pragma once
// What a whole run's videos did, followed message by message: each video's
// name, the music while it played and on the first tick after it, the screen
// it led to, the frames composed while it played, and, when it led back to
// the game screen, the first frame's changed rectangle.
#include <string>
#include <vector>

#include "base/types.h"

namespace test_support {

struct video_seen {
    std::string name;
    bool playing = true;
    i32 music_during = 0, music_after = 0;  // the music buffer's volume; 1 without music
    i32 mode_after = -1;
    int frames_during = 0;
    i32 first_copy_left = -1, first_copy_top = -1;
    bool operator==(const video_seen&) const = default;
};

// The music buffer's volume now; 1 when no music plays.
i32 music_volume_now();

class video_watch {
public:
    // After every message the game handled; `tick` for the tick's message.
    void after_message(bool tick);
    const std::vector<video_seen>& videos() const { return videos_; }

private:
    std::vector<video_seen> videos_;
    int copies_at_start_ = 0;
    bool first_tick_due_ = false;
};

}  // namespace test_support

#pragma once
// When the pictures of a playing video are shown: the clock they follow,
// whether a picture that is due is shown or skipped, and when a video that
// makes no more progress is given up. Apart from any device or file, so that
// it is tested without waiting.
#include <cstdint>

namespace plat::video {

// Two pictures further apart than this have broken time stamps: the stream
// cannot go on.
constexpr double longest_picture_gap = 30.0;  // seconds
// A video that reads, decodes, shows and plays nothing for this long ends.
constexpr std::uint32_t stall_limit_ms = 3000;
// While the pictures come late, one is still shown at least this often.
constexpr std::uint32_t longest_without_a_picture_ms = 100;

// The time of the video: the sound's while the sound is heard; the wall
// clock where there is no sound, before it starts, when it runs dry and
// after it has ended, carried on from the last time the sound gave.
class presentation_clock {
public:
    void start(std::uint32_t now_ms);
    // Seconds from the video's start at `now_ms`. `sound_time` is where the
    // sound heard now lies, taken while `sound_flowing`.
    double at(std::uint32_t now_ms, bool sound_flowing, double sound_time);

private:
    std::uint32_t anchor_ms_ = 0;
    double anchor_time_ = 0;
};

enum class picture_call { wait, show, skip };

// What becomes of the ready picture due at `picture_time` when the clock
// says `clock`: it waits until it is due; once due it is shown, unless it is
// a whole frame late (the next one is due too) and a picture was shown less
// than `longest_without_a_picture_ms` ago, when it is skipped.
picture_call call_for(double picture_time, double clock, double frame_time, std::uint32_t ms_since_shown);

// Notes the last time the video made progress.
class stall_watch {
public:
    void progressed(std::uint32_t now_ms) { last_ms_ = now_ms; }
    bool stalled(std::uint32_t now_ms) const { return now_ms - last_ms_ >= stall_limit_ms; }

private:
    std::uint32_t last_ms_ = 0;
};

}  // namespace plat::video

#pragma once
// The SDL backend's video service (sdl_video.cpp). A video plays while the
// backend waits for messages: the game stands still in the meantime, so the
// waits do the video's work between events.
#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace plat::sdl {

// Does the playing video's work that is due: reads and decodes ahead, feeds
// its sound, shows the picture whose time has come, and posts the end once.
// Returns how many milliseconds the backend may wait for events before more
// work is due (a day when no video plays).
std::uint32_t pump_video();
bool video_playing_now();
// Whether a message goes to the playing video rather than the window
// procedure: mouse input lies over it, and a press ends it.
bool video_takes(const message& msg);
// The window was drawn over by the system: the video's picture is shown
// again at the next pump.
void video_exposed();
// The window, display or sound a video needs is going away: the video stops
// at once, and the window (while it exists) hears of its end.
void stop_video_for_release();

// What the tests look at: the last video started, as it went.
struct video_statistics {
    int pictures_decoded = 0, pictures_shown = 0, pictures_skipped = 0;
    std::uint64_t sound_frames_written = 0, sound_frames_played = 0;
    int end_messages = 0;
};
const video_statistics& video_stats();
// Called with every picture shown: its index in the video, its time, and
// its pixels (width x height, rows `width` apart). An empty function stops it.
using picture_watcher =
    std::function<void(int index, double time, const std::uint16_t* pixels, int width, int height)>;
void watch_video_pictures(picture_watcher watcher);

}  // namespace plat::sdl

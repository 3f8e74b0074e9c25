// SDL video. (Sound is in sdl_sound.cpp.)
#include "platform/platform.h"

namespace plat {

// No video decoder is part of the game: a video that cannot be played ends at
// once, and the game goes on to the screen that follows it.
bool video_start(window_handle, const char*, int, int, int, int, video_handle& out) {
    out = 0;
    return false;
}
void video_free(video_handle& video) { video = 0; }
bool video_is_playing(video_handle) { return false; }

}  // namespace plat

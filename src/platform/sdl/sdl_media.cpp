// SDL sound and video.
#include "platform/platform.h"

namespace plat {

// TODO(unbuilt): the mixer in the audio callback (buffers at their own rates,
// volume and pan in hundredths of a decibel, looping). Until then there is no
// sound output and the game runs silent.
bool sound_create() { return false; }
void sound_release() {}
bool sound_create_primary() { return false; }
void sound_release_primary() {}
bool sound_set_primary_format(const wave_format&) { return false; }
sound_buffer sound_create_buffer(const wave_format&, std::uint32_t) { return 0; }
void* sound_lock(sound_buffer, std::uint32_t) { return nullptr; }
void sound_unlock(sound_buffer) {}
void sound_set_volume(sound_buffer, std::int32_t) {}
void sound_set_pan(sound_buffer, std::int32_t) {}
bool sound_play(sound_buffer, bool) { return false; }
bool sound_get_status(sound_buffer, std::uint32_t&) { return false; }
void sound_stop(sound_buffer) {}
void sound_release_buffer(sound_buffer) {}

// No video decoder is part of the game: a video that cannot be played ends at
// once, and the game goes on to the screen that follows it.
bool video_start(window_handle, const char*, int, int, int, int, video_handle& out) {
    out = 0;
    return false;
}
void video_free(video_handle& video) { video = 0; }
bool video_is_playing(video_handle) { return false; }

}  // namespace plat

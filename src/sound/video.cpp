#include "sound/video.h"

#include <cstdio>
#include <cstring>

#include "base/process.h"
#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/settings.h"
#include "sound/media.h"
#include "sound/sound.h"

i32 video_playing = 0;
u8 video_library = 0;
plat::video_handle video_handle = 0;

namespace {

constexpr int video_x = 0, video_y = 0, video_width = 1024, video_height = 768;

// The screen the video leads to, with the music back at the player's level.
// The game screen was not drawn while the video covered it, so its panel and
// bag strip are queued again.
void go_on_after_video() {
    game_mode = return_mode;
    set_music_on(music_on);
    if (game_mode == mode_in_game) {
        post_side_panel_changed();
        post_bag_strip_restored();
    }
}

bool start_video(const char* name) {
    if (!is_plain_video_name(name)) return false;
    char path[sizeof data_dir + sizeof video_folder + video_name_limit];
    const int length = std::snprintf(path, sizeof path, "%s%s%s", data_dir, video_folder, name);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return false;
    return plat::video_start(main_window, path, video_x, video_y, video_width, video_height, video_handle);
}

}  // namespace

i32 is_plain_video_name(const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    if (std::strlen(name) >= static_cast<std::size_t>(video_name_limit)) return 0;
    if (std::strstr(name, "..") != nullptr) return 0;
    for (const char* c = name; *c; ++c) {
        const auto ch = static_cast<unsigned char>(*c);
        if (ch < 0x20 || ch == 0x7F || ch == '\\' || ch == '/' || ch == ':' || ch == ',') return 0;
    }
    return 1;
}

i32 play_video(const char* name) {
    // A video started over another one replaces it rather than leaving it
    // playing with no handle to stop it.
    if (video_playing) plat::video_free(video_handle);
    video_playing = 0;
    set_music_on(0);
    stop_sound(voice_handle);
    stop_sound(speech_handle);
    if (start_video(name)) {
        video_playing = 1;
        return 1;
    }
    // A video that cannot start costs nothing: the game goes on at once.
    video_handle = 0;
    go_on_after_video();
    return 0;
}

void end_video() {
    // An end that arrives after the video was already cut short (its message
    // was on its way when the key came) must not take the game anywhere again.
    if (!video_playing) return;
    plat::video_free(video_handle);
    video_playing = 0;
    go_on_after_video();
}

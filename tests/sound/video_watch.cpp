/*
 * Follows each video through three moments, one per after_message call: its start (name, music
 * volume, the display's copy count), its end (the mode reached and the copies composed since), and
 * the first tick message after the end (music volume and, only back in the game mode, the last
 * copy's left and top). Each call records at most one of these, thanks to the early returns.
 */
#include "video_watch.h"

#include "platform/headless/headless.h"
#include "shell/game_modes.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace hl = plat::headless;

namespace test_support {

i32 music_volume_now() {
    // Buffer ids count from 1 into the headless list, so id 1 is element 0.
    if (music_buffer == 0) return 1;
    return hl::sound_buffers().at(static_cast<std::size_t>(music_buffer - 1)).volume;
}

void video_watch::after_message(bool tick) {
    const bool was_playing = !videos_.empty() && videos_.back().playing;
    if (video_playing && !was_playing) {
        video_seen v;
        v.name = hl::videos_started().back();
        v.music_during = music_volume_now();
        videos_.push_back(v);
        copies_at_start_ = hl::display().copies;
        return;
    }
    if (!video_playing && was_playing) {
        video_seen& v = videos_.back();
        v.playing = false;
        v.mode_after = game_mode;
        v.frames_during = hl::display().copies - copies_at_start_;
        first_tick_due_ = true;
        return;
    }
    if (!tick || !first_tick_due_) return;
    first_tick_due_ = false;
    video_seen& v = videos_.back();
    v.music_after = music_volume_now();
    if (game_mode != mode_in_game) return;
    v.first_copy_left = hl::display().last_copy.left;
    v.first_copy_top = hl::display().last_copy.top;
}

}  // namespace test_support

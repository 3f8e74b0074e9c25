#include "sound/music.h"

#include "data/settings.h"
#include "data/sound_archive.h"
#include "sound/media.h"
#include "sound/sound.h"

plat::sound_buffer music_buffer = 0;
i32 music_index = -1;
i32 cd_music_on = 0;

namespace {

constexpr i32 music_full = 0;
constexpr i32 music_silent = -10000;

i32 music_volume(i32 on) { return on ? music_full : music_silent; }

}  // namespace

void set_music_on(i32 on) {
    if (music_buffer) plat::sound_set_volume(music_buffer, music_volume(on));
}

void stop_music() {
    music_index = -1;
    if (!music_buffer) return;
    plat::sound_stop(music_buffer);
    plat::sound_release_buffer(music_buffer);
    music_buffer = 0;
}

// A piece that cannot be made or read is skipped silently. It becomes the
// current piece only once it plays, so that asking for it again tries again
// instead of answering that it plays.
i32 play_music(i32 entry) {
    if (entry == music_index) return 1;
    if (!sound_output) return 0;
    stop_music();
    // The piece's place and size come from the archive's directory.
    if (!sound_entry_present(entry) || sounds_res_file < 0) return 0;
    const plat::sound_buffer buffer =
        start_archive_buffer(music_format, sounds_res_file, sound_directory[entry], music_volume(music_on), true);
    if (!buffer) return 0;
    music_buffer = buffer;
    music_index = entry;
    return 1;
}

// CD music is never switched on (`cd_music_on` stays 0) and the platform has
// no CD-audio device, so the device's end-of-track notice never comes and
// there is never a next track to start.
void cd_play() {}

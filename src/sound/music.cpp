#include "sound/music.h"

#include "data/data_file.h"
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

// Releases a buffer that never started; no piece plays.
i32 drop_piece(plat::sound_buffer buffer) {
    plat::sound_release_buffer(buffer);
    music_buffer = 0;
    return 0;
}

}  // namespace

void set_music_on(i32 on) {
    if (music_buffer) plat::sound_set_volume(music_buffer, on ? music_full : music_silent);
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
    const archive_entry piece = sound_directory[entry];
    const plat::sound_buffer buffer = plat::sound_create_buffer(music_format, piece.size);
    if (!buffer) return 0;
    void* memory = plat::sound_lock(buffer, piece.size);
    if (!memory) return drop_piece(buffer);
    const bool read = read_exactly_at(sounds_res_file, piece.offset, memory, piece.size);
    plat::sound_unlock(buffer);
    if (!read) return drop_piece(buffer);
    music_buffer = buffer;
    set_music_on(music_on);
    if (!plat::sound_play(buffer, true)) return drop_piece(buffer);
    music_index = entry;
    return 1;
}

// CD music is never switched on (`cd_music_on` stays 0) and the platform has
// no CD-audio device, so the device's end-of-track notice never comes and
// there is never a next track to start.
void cd_play() {}

#include "sound/unbuilt_output.h"

#include "sound/sound.h"

plat::sound_buffer music_buffer = 0;

// TODO(unbuilt): music_index = -1; stop, release and forget the music buffer.
void stop_music() {
    music_index = -1;
    if (music_buffer) {
        plat::sound_stop(music_buffer);
        plat::sound_release_buffer(music_buffer);
        music_buffer = 0;
    }
}

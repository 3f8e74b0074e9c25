#pragma once
// The music: one piece of SOUNDS.RES at a time, read whole into a looping
// buffer of its own. The music setting only turns that buffer full up or
// silent, so a silenced piece plays on and is heard again where it has got
// to. `play_music` and `set_music_on` are declared in sound/media.h,
// `music_index` and `cd_play` in sound/sound.h.
#include "base/types.h"
#include "platform/platform.h"

// The looping buffer of the current piece, 0 when none.
extern plat::sound_buffer music_buffer;

// Forgets the current piece and stops and releases its buffer.
void stop_music();

#pragma once
// Music calls of the sound output whose real home is not written yet.
#include "platform/platform.h"
#include "base/types.h"

// The looping buffer of the current piece of music, 0 when none.
extern plat::sound_buffer music_buffer;

// Stops and releases the music buffer and forgets the current piece.
void stop_music();

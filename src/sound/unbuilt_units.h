#pragma once
// Sound calls of the character rules whose real home is not written yet.
#include "shell/types.h"

// Plays sound `id` at a volume and pan in hundredths of a decibel, looping
// when `loop` is not 0; the 1-based handle of the buffer, 0 = not played.
i32 play_sound(i32 id, i32 volume, i32 pan, i32 loop);

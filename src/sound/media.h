#pragma once
// Music, voices and videos as the game tick calls them.
#include "base/types.h"

i32 play_music(i32 entry);
void set_music_on(i32 on);
void play_speech(i32 from_voices, i32 id);
// Plays a video from the VIDEO folder: 1 while it plays, 0 when it cannot
// start (the game has then gone on in `return_mode` already).
i32 play_video(const char* name);

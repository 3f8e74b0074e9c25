#pragma once
// Music, voices and videos as the game tick calls them.
#include "base/types.h"

i32 play_music(i32 entry);
void set_music_on(i32 on);
void play_speech(i32 from_voices, i32 id);
// Plays a video from the VIDEO folder; when it ends or cannot start the game
// goes on in `return_mode`.
void play_video(const char* name);

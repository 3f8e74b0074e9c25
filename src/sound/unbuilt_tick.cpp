#include "shell/game_modes.h"
#include "sound/media.h"

// TODO(unbuilt): loop a music entry of SOUNDS.RES in the music buffer.
i32 play_music(i32) { return 0; }

// TODO(unbuilt): set the music buffer's volume full or silent.
void set_music_on(i32) {}

// TODO(unbuilt): play the video over the screen. No video can play yet, so it
// ends at once and the game goes on where the video would have led.
void play_video(const char*) { game_mode = return_mode; }

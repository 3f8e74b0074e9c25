#include "shell/game_modes.h"
#include "sound/media.h"

// TODO(unbuilt): play the video over the screen. No video can play yet, so it
// ends at once and the game goes on where the video would have led.
void play_video(const char*) { game_mode = return_mode; }

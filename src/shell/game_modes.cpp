#include "shell/game_modes.h"

i32 game_mode = mode_none;
i32 return_mode = 0;
i32 game_paused = 0;
i32 follow_hero = 0;
i32 picture_shown = 0;
u32 click_latch = 0;

// TODO(unbuilt): take one key from the ring, turn released buttons into one-tick
// clicks and run the current game mode (menus, the game and its fixed tick order).
void game_tick() {}

// TODO(unbuilt): close the location picture and return to the game screen.
void close_location_picture(i32) { game_mode = mode_in_game; }

#pragma once
// The top-level screens and the state the tick keeps about them.
#include "base/types.h"

enum game_mode_value : i32 {
    mode_none = -1,
    mode_in_game = 0,
    mode_main_menu = 1,
    mode_new_hero = 2,
    mode_load_list = 4,
    mode_save_list = 5,
    mode_options = 6,
    mode_enter_menu = 7,
    mode_start_game = 8,
    mode_poster_video = 9,
    mode_location_picture = 10,
};

extern i32 game_mode;
extern i32 return_mode;
extern i32 game_paused;
extern i32 follow_hero;
extern i32 picture_shown;
extern u32 click_latch;

// One game tick: the key, the clicks, and the current screen's work.
void game_tick();
// Closes a location's picture; `by_key` 1 when a key closed it.
void close_location_picture(i32 by_key);

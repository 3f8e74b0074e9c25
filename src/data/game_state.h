#pragma once
// The game's state that every layer reads: the top-level screen and the flags
// the tick keeps about it, whether a game runs, the debug switch, the main
// window and the pointer's mode. It sits with the data so that the rules, the
// sound and the loaders can read it without reaching up to the screens or the
// program that own the work on it.
#include "base/types.h"
#include "platform/platform.h"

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

// 0 no game, 1 a game runs, -1 the game was won.
extern i32 game_in_progress;

// Toggled by Ctrl+Shift+L: the hero is never hit and every unit may use
// every item.
extern i32 debug_mode;

extern plat::window_handle main_window;

enum cursor_mode_value : i32 {
    cursor_plain = 2,
    cursor_place_target = 5,  // the next map click sends the selection to dig
    cursor_item_held = 8,
};
extern i32 cursor_mode;

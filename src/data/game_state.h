#pragma once
// The game's state that every layer reads: the top-level screen and the flags
// the tick keeps about it, whether a game runs, the debug switch, the main
// window, the pointer's mode, and what the game screen shows that the rules
// read or set: the panel, the current unit, the message box and the fade. It
// sits with the data so that the rules, the sound and the loaders can read it
// without reaching up to the screens or the program that own the work on it.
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

// What the game screen's map area shows.
enum panel_mode_value : i32 {
    panel_map = 0,
    panel_dialogue = 1,
    panel_journal = 2,
    panel_character = 3,
    panel_world_map = 5,
    panel_exchange = 7,
};
extern i32 panel_mode;

struct unit;
// The member whose character sheet, bag strip and item actions apply; null
// before the game screen first shows a strip.
extern unit* current_unit;

// Non-zero while the message box is shown; a negative value -n also names
// location n, whose name is the box's title.
extern i32 message_box_shown;
// The box's body text, code page 866.
constexpr i32 message_box_text_size = 512;
extern char message_box_text[message_box_text_size];

constexpr i32 fade_black = 10;  // the fade level at which the map area is black

// How dark the map area is drawn (0 to 10) and what is added to it each frame
// (+1 fading out, -1 fading in, 0 still).
extern i32 fade_level;
extern i32 fade_step;

#pragma once
// The clickable places of the menu screens.
#include "ui/find_rect.h"

enum main_menu_item : i32 {
    menu_continue = 0,
    menu_save = 1,
    menu_load = 2,
    menu_new_game = 3,
    menu_options = 4,
    menu_exit = 5,
};

enum options_row : i32 {
    option_animated_water = 0,
    option_glowing_flames = 1,
    option_cast_shadows = 2,
    option_day_night_tint = 3,
    option_night_lighting = 4,
    option_music = 5,
    option_sound = 6,
    option_ok = 7,
    option_cancel = 8,
    option_item_legend = 9,
    option_easy = 10,
    option_normal = 11,
    option_hard = 12,
    option_legend_font = 13,
    option_status_font = 14,
    option_auto_run = 15,
    option_panel_backdrop = 16,
};

extern const screen_rect main_menu_rects[];
extern const screen_rect save_slot_rects[];
extern const screen_rect options_rects[];
// The month of a save's name, with a blank before and after (code page 866).
extern const char* const month_names[12];

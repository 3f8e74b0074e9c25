/*
 * Gives the shared game-state globals their storage and start values: no mode, plain cursor, the
 * map panel and no current unit.
 */
#include "data/game_state.h"

i32 game_mode = mode_none;
i32 return_mode = 0;
i32 game_paused = 0;
i32 follow_hero = 0;
i32 picture_shown = 0;
u32 click_latch = 0;
i32 game_in_progress = 0;

i32 debug_mode = 0;

plat::window_handle main_window = 0;

i32 cursor_mode = cursor_plain;

i32 panel_mode = panel_map;
unit* current_unit = nullptr;
i32 message_box_shown = 0;
char message_box_text[message_box_text_size];
i32 fade_level;
i32 fade_step;

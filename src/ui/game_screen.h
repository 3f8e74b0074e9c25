#pragma once
// The game screen's interface as the game tick drives it.
#include "shell/types.h"

struct unit;

extern unit* current_unit;      // the member whose bag and sheet are shown; null none
extern i32 status_timer;        // ticks the status line's text still stands
extern u32 ui_pressed_flags;    // which controls are shown pressed:
constexpr u32 pressed_action_button = 0x1;  // an action-bar button (the bar is rebuilt once it is let go)
constexpr u32 pressed_bag_arrow = 0x4;      // a bag-strip arrow
extern i32 journal_scroll;
extern i32 bag_strip_saved;
extern i32 dialogue_id;

void rebuild_action_bar();
void restore_bag_strip();
void status_hint_update();
// The in-game keys.
void keyboard_command(u32 key);

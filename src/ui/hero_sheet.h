#pragma once
// The sheet of the character creation screen: the heroes to choose from, the
// created hero's values and figure, and the description of the control under
// the pointer.
#include "base/types.h"

// Which of the sheet's buttons is shown pressed.
enum sheet_buttons : i32 {
    sheet_back_pressed = -1,
    sheet_no_button_pressed = 0,
    sheet_start_pressed = 1,
};

// Queues the whole sheet for the next frame.
void draw_hero_sheet(i32 buttons);
// Queues description n (creation_description) wrapped into the text box.
void draw_sheet_description(i32 n);

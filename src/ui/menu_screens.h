#pragma once
// The full screens outside the game: main menu, save slots, options.
#include "base/types.h"

void draw_main_menu(i32 highlighted);
void draw_save_slots(i32 saving);
void draw_options();

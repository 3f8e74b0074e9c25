#pragma once
// The full screens outside the game: main menu, save slots, options.
#include "base/types.h"

// The name a new save gets.
extern char save_name[50];

void draw_main_menu(i32 highlighted);
void draw_save_slots(i32 saving);
void draw_options();

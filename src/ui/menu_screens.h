#pragma once
// The full screens outside the game: main menu, save slots, options.
#include "shell/types.h"

void draw_main_menu(i32 highlighted);
void draw_save_slots(i32 saving);
void draw_options();
// The character creation sheet; buttons 1 start pressed, -1 back pressed.
void draw_hero_sheet(i32 buttons);

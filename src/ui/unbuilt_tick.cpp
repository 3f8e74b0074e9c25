#include "ui/game_screen.h"
#include "ui/menu_screens.h"

i32 journal_scroll = 0;
i32 mixing_item = 0;
i32 dialogue_id = 0;

// TODO(unbuilt): carry out an in-game key command.
void keyboard_command(u32) {}

// TODO(unbuilt): draw the character creation sheet with its figure and values.
void draw_hero_sheet(i32) {}

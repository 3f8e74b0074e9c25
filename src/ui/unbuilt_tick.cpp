#include "ui/game_screen.h"

i32 journal_scroll = 0;

// TODO(unbuilt): carry out an in-game key command.
void keyboard_command(u32) {}

#include "ui/game_screen.h"
#include "ui/menu_screens.h"

unit* current_unit = nullptr;
i32 status_timer = 0;
u32 ui_pressed_flags = 0;
i32 journal_scroll = 0;
i32 bag_strip_saved = 1;
i32 dialogue_id = 0;

// TODO(unbuilt): rebuild and queue the action bar for the current selection.
void rebuild_action_bar() {}

// TODO(unbuilt): queue the bag strip again (or the panel under it) after a panel closed.
void restore_bag_strip() {}

// TODO(unbuilt): show the hint for what lies under the pointer on the status line.
void status_hint_update() {}

// TODO(unbuilt): carry out an in-game key command.
void keyboard_command(u32) {}

// TODO(unbuilt): draw the character creation sheet with its figure and values.
void draw_hero_sheet(i32) {}

#include "ui/panels.h"

i32 panel_mode = panel_map;

// TODO(unbuilt): find what lies under the pointer, by game mode and panel.
i32 screen_hit_test() { return -1; }

// TODO(unbuilt): carry out a left click on what lies under the pointer.
void do_click() {}

// TODO(unbuilt): carry out a right click on what lies under the pointer.
void do_right_click() {}

#include "ui/panels.h"

i32 panel_mode = panel_map;
i32 bag_strip_unit = 0;

// TODO(unbuilt): find what lies under the pointer, by game mode and panel.
i32 screen_hit_test() { return -1; }

// TODO(unbuilt): carry out a left click on what lies under the pointer.
void do_click() {}

// TODO(unbuilt): carry out a right click on what lies under the pointer.
void do_right_click() {}

// TODO(unbuilt): 1 when the unit is one of the seven selection entries.
i32 is_selected(const unit*) { return 0; }

// TODO(unbuilt): queue the side panel frame, action bar and portraits.
void draw_side_panel() {}

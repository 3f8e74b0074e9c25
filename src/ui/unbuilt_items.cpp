#include "ui/unbuilt_items.h"

// TODO(unbuilt): tile the panel background picture over the rectangle while the backdrop setting is on.
void fill_panel_background(i32, i32, i32, i32) {}

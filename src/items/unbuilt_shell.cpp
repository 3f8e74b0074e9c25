#include "items/held_item.h"

i32 cursor_mode = cursor_plain;

// TODO(unbuilt): lift the item under the pointer or return the held one.
void inventory_mouse_down() {}

// TODO(unbuilt): return the held item to where it was taken from.
void cancel_drag(i32) {}

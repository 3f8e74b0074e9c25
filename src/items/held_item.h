#pragma once
// The item on the pointer.
#include "shell/types.h"

struct unit;

enum cursor_mode_value : i32 {
    cursor_plain = 2,
    cursor_place_target = 5,
    cursor_item_held = 8,
};

extern i32 cursor_mode;

// Lifts the item under the pointer, or puts back the one the pointer holds.
void inventory_mouse_down();
// Returns the held item where it came from.
void cancel_drag(i32 mode);
// Puts the item into the unit's bag at entry `slot` (the later entries move
// back; never behind the last used entry), or behind the last used entry
// for a negative slot. 1, or 0 when all 42 entries are used.
i32 bag_insert(unit* u, u16 item, i32 slot);

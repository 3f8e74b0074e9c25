#pragma once
// What lies under the pointer on the location view, found while the frame is
// drawn and read by the input handlers on the next message. Units are held by
// id (index + 1, 0 none); piles, sprites and map objects by index (-1 none);
// the paper doll's item by its hit code (0 none).
#include "base/types.h"

extern i32 hovered_unit;
extern i32 hovered_pile;
extern i32 hovered_pile_row, hovered_pile_col;
extern i32 hovered_static_sprite;
extern i32 hovered_interior_sprite;
extern i32 hovered_map_object;
extern i32 hovered_doll_slot;

// Clears the hover results before a frame sets them again.
void clear_hover_results();

#pragma once
// The bag strip: twelve slots of one member's bag along the bottom of the map
// area, and the icon palettes that mark what a unit cannot use, what is
// unidentified and what is magic.
#include "gfx/picture.h"
#include "shell/types.h"

struct unit;
struct baseobject;

// The first bag entry shown.
extern i32 bag_scroll;

// Queues the bag strip of this unit; arrow -1 / 1 shows an arrow pressed, 0 none.
void draw_bag_strip(unit* u, i32 arrow);
// The palette to draw a slot holding `item` with: the palette at
// palette_offset, or a tinted copy of it.
palette16* item_icon_palette(u32 palette_offset, unit* u, baseobject* item);

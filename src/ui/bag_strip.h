#pragma once
// The bag strip: twelve slots of one member's 42-entry bag along the bottom of
// the map area (y 639-708), with a scroll arrow at each end. It is open on the
// location view when the player opens it and always on the character screen.
// The icon palettes that mark what a unit cannot use, what is unidentified
// and what is magic serve the exchange screen's rows as well.
#include "base/types.h"
#include "gfx/picture.h"
#include "view/camera.h"  // bag_strip_lift: the view is lifted while the strip is open

struct unit;
struct baseobject;

constexpr i32 bag_strip_slots = 12;
constexpr i32 bag_strip_top = 639;
constexpr i32 bag_strip_first_slot_x = 168;
constexpr i32 bag_strip_slot_pitch = 69;

// Unit id (1-based) of the member whose strip is shown; 0 = closed.
extern i32 bag_strip_unit;
// Unit id of the strip to reopen when a panel closes; 0 = none. Outside the
// character screen it follows `bag_strip_unit`.
extern i32 bag_strip_saved;
// The first bag entry shown (0-41).
extern i32 bag_scroll;

constexpr i32 icon_palette_ring_size = 36;
// Tinted palette copies used in turn: a returned copy stays valid until 36
// more have been made.
extern palette16 icon_palette_ring[icon_palette_ring_size];
// The entry of the ring to fill next.
extern i32 icon_palette_next;

// Queues the strip of this unit and marks it as the strip shown; arrow -1
// shows the left arrow pressed, 1 the right one, 0 none.
void draw_bag_strip(unit* owner, i32 arrow);
// The scroll arrows of the strip, and of the exchange rows (row in bits 8-15
// of the hit code).
void scroll_left(i32 hit_code);
void scroll_right(i32 hit_code);
// Opens the strip on the first selected unit, or closes it (key ~ and the
// action bar's bag button).
void toggle_bag_strip();
// The palette to draw an item's slot with: red when the unit cannot use the
// item, yellow when it is unidentified, green when it is magic; otherwise the
// palette at `palette_offset` itself.
palette16* item_icon_palette(u32 palette_offset, unit* owner, const baseobject* item);

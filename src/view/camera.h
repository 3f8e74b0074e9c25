#pragma once
// The camera: which map pixel of the current location lies at the map area's
// top-left corner, and the offsets that turn every map position into a
// screen position. Every drawing pass of the location view converts with the
// two offsets; positional sound reads the view position and its cell.
#include "base/types.h"
#include "gfx/display.h"
#include "world/view_place.h"

// The map area on the screen: columns 140-1023, rows `view_top`-708.
constexpr i32 view_area_left = 140;
constexpr i32 view_area_right = 1023;
constexpr i32 view_area_bottom = 708;
constexpr i32 view_area_width = 884;
constexpr i32 view_area_height = 708;
// While the bag strip is saved the picture is drawn this much higher, so the
// rows the strip would hide stay visible above it.
constexpr i32 bag_strip_lift = 69;
// The smallest `view_y` without and with the lift.
constexpr i32 view_min_y = 32;
constexpr i32 view_min_y_lifted = -37;
// One edge-scrolling step per tick.
constexpr i32 scroll_step_x = 57;
constexpr i32 scroll_step_y = 32;

// Whether a picture drawn at screen (x, y), `width` wide, whose foot is on
// screen row `foot`, touches the map area.
inline bool touches_view_area(i32 x, i32 y, i32 width, i32 foot) {
    return x <= view_area_right && x + width >= view_area_left && y <= view_area_bottom && foot >= view_top;
}

// Recomputes both offsets from the current view and the bag strip.
void update_view_offsets();
// Centres the view on a map point (half the screen, not half the map area,
// from it), within the map's limits; drops a rubber band being dragged.
void center_view(i32 x, i32 y);
// Scrolls one step toward a screen edge the pointer stands on.
void scroll_view();

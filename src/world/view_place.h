#pragma once
// Where the view stands on the current location's map, and the limits it may
// move within. Entering a location sets the limits; positional sound pans and
// fades by the view's position and cell; the camera moves it and converts map
// positions to screen positions with its offsets.
#include "base/types.h"

extern i32 view_x, view_y;          // the map pixel at (140, view_top)
extern i32 view_min_x;              // the smallest allowed view_x
extern i32 view_max_x;              // view_x + 884 may not exceed it
extern i32 view_max_y;              // view_y + 708 may not exceed it
extern i32 view_offset_x, view_offset_y;  // screen = map + offset
extern i32 view_cell_row, view_cell_col;  // the cell under (view_x, view_y)
// The terrain tile under (view_x, view_y), each lowered by one unless 0, so
// the ground pass starts a row and a column before the corner.
extern i32 view_tile_row, view_tile_col;

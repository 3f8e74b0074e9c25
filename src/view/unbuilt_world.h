#pragma once
// Camera globals read by positional sound, whose real home is not written yet.
#include "shell/types.h"

// The map pixel shown at the map area's top-left corner.
extern i32 view_x;
extern i32 view_y;
// The column of the cell under (view_x, view_y).
extern i32 view_cell_col;

/*
 * Storage for the view's position, limits, offsets and cells; each starts at zero.
 */
#include "world/view_place.h"

i32 view_x = 0, view_y = 0;
i32 view_min_x = 0, view_max_x = 0, view_max_y = 0;
i32 view_offset_x = 0, view_offset_y = 0;
i32 view_cell_row = 0, view_cell_col = 0;
i32 view_tile_row = 0, view_tile_col = 0;

/*
 * Sets the exit bit on an exit zone's cells on the current cell map. The last row and column are
 * cut to the grid, while the first ones are used as they stand.
 */
#include "world/exit_zone_cells.h"

#include <algorithm>

#include "data/world_records.h"
#include "world/cell_map.h"

void mark_exit_zone(const exit_zone& zone) {
    const i32 last_row = std::min<i32>(zone.last_row, cell_rows - 1);
    const i32 last_col = std::min<i32>(zone.last_col, cell_cols - 1);
    for (i32 row = zone.first_row; row <= last_row; ++row)
        for (i32 col = zone.first_col; col <= last_col; ++col) cell_at(row, col) |= cell_exit;
}

#pragma once
// Grid geometry: the eight directions of the staggered grid, and every
// conversion between cells, map pixels, terrain tiles, directions and the
// pan and volume of a sound made at a cell. Odd rows are shifted half a cell
// to the left; rows are 16 map pixels apart and cells 58 pixels wide.
#include "base/types.h"
#include "data/units.h"

struct unit;

// Per code: odd-row drow, odd-row dcol, even-row drow, even-row dcol.
inline constexpr i16 direction_steps[direction_count][4] = {
    {0, -1, 0, -1},   // west
    {-1, -1, -1, 0},  // north-west
    {-2, 0, -2, 0},   // north
    {-1, 0, -1, 1},   // north-east
    {0, 1, 0, 1},     // east
    {1, 0, 1, 1},     // south-east
    {2, 0, 2, 0},     // south
    {1, -1, 1, 0},    // south-west
};

inline i32 opposite_direction(i32 dir) { return (dir + 4) & 7; }

// Cell diamonds are 58 x 32 pixels, rows 16 apart; terrain tiles 116 x 64,
// rows 32 apart, on a 160 x 80 grid with odd rows shifted 58 pixels right.
constexpr i32 tile_rows = 160;
constexpr i32 tile_cols = 80;

// The visible map area is 884 x 708 pixels; a sound is at full volume at its
// centre and silent beyond this distance.
constexpr i32 sound_silent_distance = 2048;
constexpr i32 sound_volume_silent = -10000;

// 1 when the cell has no occupant and is walkable for that unit, else 0.
i32 cell_is_free(const unit* u, i32 row, i32 col);
// The neighbour of (row, col) in direction `dir`: 1 and both outputs written
// when it lies on the grid, else 0 (the outputs are then not to be used).
i32 step_dir(i32* out_row, i32* out_col, i32 row, i32 col, i32 dir);
// The centre pixel of a cell.
void cell_to_pixel(i32* out_x, i32* out_y, i32 row, i32 col);
// The cell whose diamond holds a map pixel, clamped to the grid.
void pixel_to_cell(i32* out_row, i32* out_col, i32 x, i32 y);
// The terrain tile whose diamond holds a map pixel, clamped to the tile grid.
void pixel_to_tile(i32* out_row, i32* out_col, i32 x, i32 y);
// The direction (0-7) in which the target lies from the origin, any distance.
i32 direction_to(i32 target_row, i32 target_col, i32 origin_row, i32 origin_col);
// The direction of one step from the origin to an adjacent target.
i32 neighbour_direction(i32 target_row, i32 target_col, i32 origin_row, i32 origin_col);
// A distance in cells: rows and columns count alike.
i32 cell_distance(i32 row1, i32 col1, i32 row2, i32 col2);
// Turns the unit's facing one step toward `dir` and refreshes its frame.
// Callers call it only when the facing differs from `dir`.
void turn_towards(unit* u, i32 dir);
// Pan (hundredths of a decibel) of a sound made at a cell, by its column
// relative to the view; not clamped to the platform's range.
i32 sound_pan(i32 row, i32 col);
// Volume (hundredths of a decibel, 0 full, -10000 silent) of a sound made at
// a cell, by its distance from the centre of the visible map area.
i32 sound_volume(i32 row, i32 col);

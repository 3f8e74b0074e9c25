#include "world/geometry.h"

#include <cmath>

#include "units/animation.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/view_place.h"

static bool row_is_odd(i64 row) { return (row & 1) != 0; }

static i32 clamp_to(i64 value, i32 high) {
    if (value < 0) return 0;
    if (value > high) return high;
    return static_cast<i32>(value);
}

i32 step_dir(i32* out_row, i32* out_col, i32 row, i32 col, i32 dir) {
    if (dir < 0 || dir >= direction_count) return 0;
    const i16* step = direction_steps[dir];
    const i32 parity = row_is_odd(row) ? 0 : 2;
    const i32 r = row + step[parity];
    const i32 c = col + step[parity + 1];
    if (!cell_on_grid(r, c)) return 0;
    *out_row = r;
    *out_col = c;
    return 1;
}

void cell_to_pixel(i32* out_x, i32* out_y, i32 row, i32 col) {
    *out_x = 58 * col + (row_is_odd(row) ? 29 : 58);
    *out_y = 16 * row + 16;
}

// Both grids are the same diamond lattice at two sizes: `half_w` and `half_h`
// are half a diamond's width and height, `odd_shift` where the centre of
// column 0 lies on odd rows, `even_shift` on even rows. The pixel is first
// given the diamond of its band's row; when it lies above that diamond's
// upper edges it belongs to the row above.
struct diamond_grid {
    i64 half_w, half_h, odd_shift, even_shift;
    bool even_rows_right;  // the even rows lie half a diamond right of the odd ones
};

// A row shifted right: stepping up-left into it, or up-right out of it,
// changes the column.
static bool is_right_row(i64 row, const diamond_grid& g) { return row_is_odd(row) != g.even_rows_right; }

static void pixel_to_diamond(i64* out_row, i64* out_col, i64 x, i64 y, const diamond_grid& g) {
    const i64 width = 2 * g.half_w;
    i64 row = y / g.half_h;
    const i64 shift = row_is_odd(row) ? g.odd_shift : g.even_shift;
    i64 col = (x - (shift - g.half_w)) / width;
    const i64 cx = width * col + shift;
    const i64 v = y - g.half_h * row;
    if (x < cx) {
        const i64 lx = cx - g.half_w;
        if (v * (x - lx) < (g.half_h - v) * (cx - x)) {
            row -= 1;
            if (is_right_row(row, g)) col -= 1;
        }
    } else if (x > cx) {
        const i64 rx = cx + g.half_w;
        if ((g.half_h - v) * (cx - x) < v * (x - rx)) {
            if (is_right_row(row, g)) col += 1;
            row -= 1;
        }
    }
    *out_row = row;
    *out_col = col;
}

// Cells: centres at 58k + 29 on odd rows and 58k + 58 on even rows.
static constexpr diamond_grid cell_grid = {29, 16, 29, 58, true};
// Tiles: centres at 116k + 116 on odd rows and 116k + 58 on even rows.
static constexpr diamond_grid tile_grid = {58, 32, 116, 58, false};

void pixel_to_cell(i32* out_row, i32* out_col, i32 x, i32 y) {
    i64 row = 0, col = 0;
    pixel_to_diamond(&row, &col, x, y, cell_grid);
    *out_row = clamp_to(row, cell_rows - 1);
    *out_col = clamp_to(col, cell_cols - 1);
}

void pixel_to_tile(i32* out_row, i32* out_col, i32 x, i32 y) {
    i64 row = 0, col = 0;
    pixel_to_diamond(&row, &col, x, y, tile_grid);
    *out_row = clamp_to(row, tile_rows - 1);
    *out_col = clamp_to(col, tile_cols - 1);
}

static i32 abs_i32(i32 v) { return v < 0 ? -v : v; }

i32 direction_to(i32 target_row, i32 target_col, i32 origin_row, i32 origin_col) {
    const bool above = target_row < origin_row;
    if (origin_col == target_col) {
        if (row_is_odd(origin_row) != row_is_odd(target_row)) {
            if (row_is_odd(origin_row)) return above ? dir_north_east : dir_south_east;
            return above ? dir_north_west : dir_south_west;
        }
        return above ? dir_north : dir_south;
    }
    const i32 r = abs_i32(origin_row - target_row);
    const i32 k = abs_i32(origin_col - target_col);
    if (r <= k / 2) return origin_col > target_col ? dir_west : dir_east;
    if (origin_row < target_row) {
        if (k < r / 4) return dir_south;
        return origin_col > target_col ? dir_south_west : dir_south_east;
    }
    // Upward the vertical wins the tie k == r / 4; downward it does not.
    if (k <= r / 4) return dir_north;
    return origin_col >= target_col ? dir_north_west : dir_north_east;
}

i32 neighbour_direction(i32 target_row, i32 target_col, i32 origin_row, i32 origin_col) {
    if (target_row == origin_row) return origin_col > target_col ? dir_west : dir_east;
    static constexpr i32 tried[] = {dir_south, dir_south_west, dir_south_east, dir_north, dir_north_east};
    for (i32 dir : tried) {
        i32 r = 0, c = 0;
        if (step_dir(&r, &c, origin_row, origin_col, dir) && r == target_row && c == target_col) return dir;
    }
    return dir_north_west;
}

i32 cell_distance(i32 row1, i32 col1, i32 row2, i32 col2) {
    const i32 a = abs_i32(row1 - row2);
    const i32 b = abs_i32(col1 - col2);
    const i32 longer = a > b ? a : b;
    const i32 shorter = a > b ? b : a;
    return longer + (shorter >= 2 ? 1 : 0);
}

i32 cell_is_free(const unit* u, i32 row, i32 col) {
    if (!cell_on_grid(row, col)) return 0;
    return (cell_at(row, col) & cell_usable_mask(u->kind)) == 0 ? 1 : 0;
}

void turn_towards(unit* u, i32 dir) {
    i32 d = dir - u->facing;
    if (u->facing > dir) d += 8;
    // An opposite direction (d == 4) turns clockwise.
    const i32 turned = d > 4 ? u->facing - 1 : u->facing + 1;
    u->facing = static_cast<i8>(turned & 7);
    unit_anim_refresh(u);
}

i32 sound_pan(i32 /*row*/, i32 col) {
    const i32 view_col = view_cell_col + 5;
    if (col == view_col) return 0;
    // 62.5 per column, truncated toward zero.
    return (col - view_col) * 625 / 10;
}

i32 sound_volume(i32 row, i32 col) {
    i32 x = 0, y = 0;
    cell_to_pixel(&x, &y, row, col);
    const i64 dx = static_cast<i64>(view_x) + 442 - x;
    const i64 dy = static_cast<i64>(view_y) + 354 - y;
    const i64 d = static_cast<i64>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (d > sound_silent_distance) return sound_volume_silent;
    return static_cast<i32>(sound_volume_silent * d / sound_silent_distance);
}

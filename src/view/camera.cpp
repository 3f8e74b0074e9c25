/*
 * Keeps the view position, the map pixel at the map area's top-left, within the map's limits. From
 * it the file derives the view's cell, its tile and the two screen offsets. center_view sets the
 * offsets itself, while scroll_view leaves them to update_view_offsets.
 */
#include "view/camera.h"

#include "items/held_item.h"
#include "ui/game_screen.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "world/geometry.h"


namespace {

// The screen is 1024 by 768 pixels; these are its centre and its last column and row.
constexpr i32 screen_centre_x = 512;
constexpr i32 screen_centre_y = 384;
constexpr i32 screen_last_x = 1023;
constexpr i32 screen_last_y = 767;

// The lower bound first; the upper bound only for a value not below it, so a
// map narrower than the view ends left of its lower bound.
i32 clamp_view_x(i32 x) {
    if (x < view_min_x) return view_min_x;
    if (x + view_area_width > view_max_x) return view_max_x - view_area_width;
    return x;
}

void recompute_view_cell_and_tile() {
    pixel_to_cell(&view_cell_row, &view_cell_col, view_x, view_y);
    pixel_to_tile(&view_tile_row, &view_tile_col, view_x, view_y);
    // The tile indexes step back one, but never below zero.
    if (view_tile_row > 0) --view_tile_row;
    if (view_tile_col > 0) --view_tile_col;
}

}  // namespace

void update_view_offsets() {
    view_offset_x = view_area_left - view_x;
    // There is no lift when no strip is saved, or when the strip is closed and the view already
    // reaches the map's bottom.
    const bool at_bottom_closed = bag_strip_unit == 0 && view_y + view_area_height >= view_max_y;
    if (bag_strip_saved == 0 || at_bottom_closed)
        view_offset_y = view_top - view_y;
    else
        view_offset_y = view_top - view_y - bag_strip_lift;
}

void center_view(i32 x, i32 y) {
    view_x = clamp_view_x(x - screen_centre_x);
    view_y = y - screen_centre_y;
    // Centring clamps to the unlifted top limit, even while a strip is open.
    if (view_y < view_min_y)
        view_y = view_min_y;
    else if (view_y + view_area_height > view_max_y)
        view_y = view_max_y - view_area_height;
    recompute_view_cell_and_tile();
    band_drag = 0;
    view_offset_x = view_area_left - view_x;
    view_offset_y = view_top - view_y - (bag_strip_unit != 0 ? bag_strip_lift : 0);
}

void scroll_view() {
    // Only while lifted may the view rise to -37, revealing the rows the lift moved up.
    const bool lifted = bag_strip_saved != 0 && view_y + view_area_height < view_max_y;
    const i32 min_y = lifted ? view_min_y_lifted : view_min_y;
    i32 x = view_x, y = view_y;
    // The view does not edge-scroll while an item is carried.
    if (cursor_mode != cursor_item_held) {
        // Only the outermost column or row counts as an edge. Example: view_x 100 at the left edge
        // becomes 43, which the clamp then raises to view_min_x if needed.
        if (mouse_x == 0 && view_x > view_min_x)
            x = view_x - scroll_step_x;
        else if (mouse_x == screen_last_x && view_x + view_area_width < view_max_x)
            x = view_x + scroll_step_x;
        if (mouse_y == 0 && view_y > min_y)
            y = view_y - scroll_step_y;
        else if (mouse_y == screen_last_y && view_y + view_area_height < view_max_y)
            y = view_y + scroll_step_y;
    }
    // A view left below the current top limit is pulled back even without a step. Example: view_y
    // -37 after the lift ends becomes 32.
    if (x == view_x && y == view_y && view_y >= min_y) return;
    view_x = clamp_view_x(x);
    if (y < min_y)
        y = min_y;
    else if (y > view_max_y - view_area_height)
        y = view_max_y - view_area_height;
    view_y = y;
    recompute_view_cell_and_tile();
}

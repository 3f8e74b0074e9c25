/*
 * Predicts where a cell appears on screen when the view follows the hero.
 */
#include "support/follow_view.h"

#include <algorithm>

#include "ui/panels.h"
#include "view/camera.h"

namespace test_support {

namespace {

// The view is centred half the screen, not half the map area, from the hero.
constexpr i32 screen_centre_x = 512, screen_centre_y = 384;
constexpr i32 cell_width = 58, row_height = 16;

}  // namespace

// For a map with the given last row and column, x runs from one cell width to cell_width *
// (last_col - 2) and y reaches row_height * (last_row - 1). A last_col of 40 gives max_x 2204.
view_limits sealed_map_limits(i32 last_row, i32 last_col) {
    return {cell_width, cell_width * (last_col - 2), row_height * (last_row - 1)};
}

sample_world::point cell_on_screen(sample_world::cell target, sample_world::cell hero, const view_limits& limits) {
    const sample_world::point feet = sample_world::centre(hero), to = sample_world::centre(target);
    // The view's corner is the hero's feet minus half the screen, clamped so the view area stays
    // within the limits. The target is then shifted into the map area.
    const i32 view_left = std::clamp(feet.x - screen_centre_x, limits.min_x, limits.max_x - view_area_width);
    const i32 view_upper = std::clamp(feet.y - screen_centre_y, view_min_y, limits.max_y - view_area_height);
    return {to.x - view_left + view_area_left, to.y - view_upper - bag_strip_lift};
}

}  // namespace test_support

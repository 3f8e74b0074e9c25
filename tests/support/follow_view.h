#pragma once
// Where a cell of a location lies on the screen while the view follows the
// hero (Ctrl+S): centred on the hero's feet, held inside the map's limits,
// and raised by the open bag strip, as a new game opens it. The scripted
// walks of the whole-run tests click at these points.
#include "sample/sample_world_painter.h"

namespace test_support {

// The limits of the view over a map sealed by blocked cells from column 0
// to `last_col` and down to `last_row`: the first x a view may start at, the
// x it may not pass and the y its bottom may not pass.
struct view_limits {
    i32 min_x, max_x, max_y;
};
view_limits sealed_map_limits(i32 last_row, i32 last_col);

// The screen point of the target cell's centre while the view follows the
// hero standing still on `hero`.
sample_world::point cell_on_screen(sample_world::cell target, sample_world::cell hero, const view_limits& limits);

}  // namespace test_support

#pragma once
// What both sample locations scatter over their open ground: trees in groves
// and along the map's edges, bushes, shrubs and stones, each only where a
// test says there is room.
#include <functional>

#include "sample/sample_world_painter.h"

namespace sample_world {

// Whether a point must stay clear (roads, houses, entry points, exits...).
using keep_clear = std::function<bool(point)>;

struct scatter_spacing {
    i32 step_x, step_y;  // the lattice the pieces are jittered from
    double share;        // of the lattice points that get a piece, where the grove noise allows
    i32 seed;
};

// Trees on a jittered lattice over the rectangle, thicker where the grove
// noise is high; oaks and birches mixed.
void scatter_trees(location_painter& painter, point from, point to, const scatter_spacing& spacing,
                   const keep_clear& clear);
// Bushes, shrubs, stones and boulders likewise; bushes and boulders block
// the cells they stand on.
void scatter_undergrowth(location_painter& painter, point from, point to, const scatter_spacing& spacing,
                         const keep_clear& clear);
// A band of trees along the inside of the sealed frame.
void line_edges_with_trees(location_painter& painter, cell first, cell last, const keep_clear& clear);

}  // namespace sample_world

/*
 * Scatters trees, bushes, shrubs, stones and boulders over a rectangle of map pixels by walking a
 * lattice of points, each shifted by hashed jitter and handed to a placing lambda. At each point,
 * a hashed chance compared with the spacing's share decides whether anything goes there, the
 * keep_clear test and room_for can refuse it, and a second hash picks the kind. The hashes depend
 * only on the lattice indices and the seed, so the same arguments give the same scatter on every
 * run.
 */
#include "sample/sample_world_scatter.h"

#include "sample/sample_world_art.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace sample_world {
namespace cat = catalogue;
namespace {

// A piece may stand on the cell: it is open, and so are its four diagonal
// neighbours, so nothing closes a lane between two pieces.
bool room_for(location_painter& painter, cell c) {
    if (!painter.is_open(c)) return false;
    for (const i32 d : {dir_north_west, dir_north_east, dir_south_east, dir_south_west}) {
        const cell n = step(c, d);
        // A diagonal step that does not leave the cell counts as no room, so a cell whose diagonal
        // neighbour cannot be reached is refused.
        if (n == c || !painter.is_open(n)) return false;
    }
    return true;
}

// Each lattice point of the rectangle, jittered by up to a third of a step.
template <class Place>
void over_lattice(point from, point to, const scatter_spacing& s, Place place) {
    for (i32 j = 0; from.y + j * s.step_y <= to.y; ++j)
        for (i32 i = 0; from.x + i * s.step_x <= to.x; ++i) {
            // Subtracting 0.5 centres each hash on zero, and the factor 0.66 below keeps the shift
            // within a third of a step: with step_x 100, x moves by at most 33 pixels either way.
            const double jx = art::hash01(i, j, s.seed) - 0.5, jy = art::hash01(i, j, s.seed + 1) - 0.5;
            const point p{from.x + i * s.step_x + static_cast<i32>(jx * s.step_x * 0.66),
                          from.y + j * s.step_y + static_cast<i32>(jy * s.step_y * 0.66)};
            // Two further hashes per point: the first decides whether a piece goes there, the
            // second which kind.
            place(p, art::hash01(i, j, s.seed + 2), art::hash01(i, j, s.seed + 3));
        }
}

}  // namespace

void scatter_trees(location_painter& painter, point from, point to, const scatter_spacing& spacing,
                   const keep_clear& clear) {
    over_lattice(from, to, spacing, [&](point p, double chance, double pick) {
        const double grove = art::smooth_noise(p.x, p.y, 700, spacing.seed + 5);
        // The grove noise scales the share. With share 0.5 and grove 0.5 the bar is 0.5, so a
        // chance of 0.6 places nothing; a higher grove value raises the bar and thickens the
        // trees.
        if (chance > spacing.share * (0.4 + grove * 1.2) || clear(p)) return;
        const cell at = cell_at(p);
        if (!room_for(painter, at)) return;
        painter.add_tree(pick < 0.6 ? cat::oak : cat::birch, at);
    });
}

void scatter_undergrowth(location_painter& painter, point from, point to, const scatter_spacing& spacing,
                         const keep_clear& clear) {
    over_lattice(from, to, spacing, [&](point p, double chance, double pick) {
        if (chance > spacing.share || clear(p)) return;
        const cell at = cell_at(p);
        if (!room_for(painter, at)) return;
        const point foot = centre(at);
        if (pick < 0.35) {
            painter.add_static(cat::bush, foot);
            // Only bushes and boulders mark their footprint; shrubs and stones leave the cells
            // open.
            painter.mark_footprint(foot, 26, 10, cell_blocked);
        } else if (pick < 0.6) {
            painter.add_static(cat::shrub, foot);
        } else if (pick < 0.85) {
            painter.add_static(cat::stones, foot);
        } else {
            painter.add_static(cat::boulder, foot);
            painter.mark_footprint(foot, 30, 12, cell_blocked | cell_wall);
        }
    });
}

void line_edges_with_trees(location_painter& painter, cell first, cell last, const keep_clear& clear) {
    const point a = centre(first), b = centre(last);
    // A share of 1.0 is never used here, because edge_tree ignores the chance: every lattice point
    // not kept clear and with room gets a tree.
    const scatter_spacing band{100, 60, 1.0, 77};
    auto edge_tree = [&](point p, double, double pick) {
        if (clear(p)) return;
        const cell at = cell_at(p);
        if (room_for(painter, at)) painter.add_tree(pick < 0.5 ? cat::oak : cat::birch, at);
    };
    over_lattice({a.x, a.y}, {b.x, a.y + 60}, band, edge_tree);
    over_lattice({a.x, b.y - 60}, {b.x, b.y}, band, edge_tree);
    // The side strips run only between the two 60-pixel bands above, so the corners are covered
    // once; both bands share seed 77 and therefore the same jitter.
    over_lattice({a.x, a.y + 60}, {a.x + 60, b.y - 60}, {60, 90, 1.0, 78}, edge_tree);
    over_lattice({b.x - 60, a.y + 60}, {b.x, b.y - 60}, {60, 90, 1.0, 79}, edge_tree);
}

}  // namespace sample_world

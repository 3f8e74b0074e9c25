// The forest thicket's map ("76.HD2"): woods with a clearing in the middle,
// where robbers keep a fire and a chest, and four paths from the clearing to
// the edges of the sealed area (columns 0-80, rows 0-238).
#include "sample/sample_world_art.h"
#include "sample/sample_world_locations.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_scatter.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/locations.h"

namespace sample_world {
namespace cat = catalogue;
namespace pl = places;

const exit_rect forest_exits[4] = {
    {2, 39, 4, 43},        // the north path
    {231, 50, 234, 55},    // the south path
    {124, 1, 138, 2},      // the west path
    {114, 75, 126, 76},    // the east path
};

namespace {

const point clearing_middle = centre(pl::clearing);
constexpr i32 clearing_rx = 520, clearing_ry = 300;

// From the clearing past each entry point to its edge.
const std::vector<std::vector<point>> paths = {
    {clearing_middle, {2450, 1200}, {2407, 416}, {2407, 0}},
    {clearing_middle, {2900, 2900}, {3074, 3600}, {3074, 3840}},
    {clearing_middle, {1400, 2250}, {435, 2112}, {0, 2112}},
    {clearing_middle, {3500, 2050}, {4176, 1936}, {4720, 1936}},
};

bool near_path(point p, i32 margin) { return near_any(p, paths, road_half_width + margin); }

bool in_clearing(point p, double scale) {
    return in_ellipse(p, clearing_middle, clearing_rx * scale, clearing_ry * scale);
}

terrain_tile forest_ground(point p) {
    const double patch = art::smooth_noise(p.x, p.y, 380, 61), speck = art::hash01(p.x, p.y, 63);
    if (in_clearing(p, 1.0)) return patch > 0.6 ? tile_layers(cat::tile_meadow) : tile_layers(cat::tile_grass);
    if (near_path(p, 0)) return tile_layers(cat::tile_earth, speck < 0.25 ? &cat::overlay_tufts : nullptr);
    if (patch > 0.65) return tile_layers(cat::tile_grass);
    return tile_layers(cat::tile_grass_dark, speck < 0.4 ? &cat::overlay_tufts : nullptr);
}

bool near_arrival(point p) {
    for (const entry_point& e : location_row(pl::forest).entries)
        if ((e.row != 0 || e.col != 0) && std::abs(p.x - centre({e.row, e.col}).x) < 180 &&
            std::abs(p.y - centre({e.row, e.col}).y) < 110)
            return true;
    for (const exit_rect& x : forest_exits) {
        const point a = centre({x.first_row, x.first_col}), b = centre({x.last_row, x.last_col});
        if (p.x > a.x - 150 && p.x < b.x + 150 && p.y > a.y - 120 && p.y < b.y + 120) return true;
    }
    return false;
}

bool keep_forest_clear(point p) { return near_path(p, 30) || in_clearing(p, 1.1) || near_arrival(p); }

// The robbers' camp: a fire in the clearing and a chest beside it.
void make_camp(forest_layout& f) {
    location_painter& p = f.painter;
    const cell fire = step(pl::clearing, dir_north_east, 4);
    p.add_object(cat::campfire, centre(fire));
    p.mark(fire, cell_blocked);
    i32 r = 0, k = 0;
    pixel_to_tile(&r, &k, centre(fire).x, centre(fire).y);
    p.map.light_at(r, k) = static_cast<u8>(cat::light_glow_first + 5);
    const cell chest = step(fire, dir_north, 2);
    f.chest.object = p.add_object(cat::chest, centre(chest));
    p.mark(chest, cell_blocked);
    f.chest.stand = step(chest, dir_south_west);
    f.chest.facing = dir_north_east;
}

}  // namespace

forest_layout lay_out_forest() {
    forest_layout f;
    location_painter& p = f.painter;
    p.paint_tiles(forest_ground);
    p.seal(0, pl::forest_last_row, 0, pl::forest_last_col);
    make_camp(f);
    const point edge = centre({pl::forest_last_row - 2, pl::forest_last_col - 1});
    line_edges_with_trees(p, {3, 1}, {pl::forest_last_row - 3, pl::forest_last_col - 1}, near_arrival);
    scatter_trees(p, {120, 120}, {edge.x, edge.y}, {170, 100, 0.75, 201}, keep_forest_clear);
    scatter_undergrowth(p, {100, 100}, {edge.x, edge.y}, {190, 110, 0.5, 231},
                        [](point q) { return near_path(q, -10) || in_clearing(q, 0.45) || near_arrival(q); });
    return f;
}

}  // namespace sample_world

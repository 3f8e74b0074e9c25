// Dubki's map: the green with its well, the three houses, the track from the
// corner where visitors come in, the road north to the map's edge, and oaks
// over the rest.
#include "sample/sample_world_hamlet.h"

#include "sample/sample_world_art.h"
#include "sample/sample_world_scatter.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace sample_world::hamlet {
namespace cat = catalogue;
namespace {

// Visitors come in at the grove's foot, the free cells nearest the corner.
const point way_in{150, 230};

// Builds the hamlet's track lines as polylines in pixels: one from the west edge (x 0, y 220) past
// the way in down to the green's centre, one from the green north to y 0, the road out, and one
// from the green to each house's door. Both the ground painting and the tree scattering go by
// these same lines.
std::vector<std::vector<point>> tracks() {
    const point middle = centre(green);
    std::vector<std::vector<point>> lines = {
        {{0, 220}, {300, 280}, {700, 600}, middle},
        {middle, {1250, 600}, {1300, 200}, {1300, 0}},
    };
    for (const cell house : houses) lines.push_back({middle, centre(location_painter::house_door(house))});
    return lines;
}

bool in_green(point p, double scale) { return in_ellipse(p, centre(green), 330 * scale, 190 * scale); }

terrain_tile hamlet_ground(point p) {
    // Static, so the lines are built once and not on every tile that paint_tiles asks about.
    static const std::vector<std::vector<point>> lines = tracks();
    const double patch = art::smooth_noise(p.x, p.y, 400, 71), speck = art::hash01(p.x, p.y, 73);
    // The road test comes before the green's, so where a track crosses the green it shows as road
    // and not meadow.
    if (near_any(p, lines, road_half_width)) return tile_layers(cat::tile_road, speck < 0.2 ? &cat::overlay_pebbles : nullptr);
    if (in_green(p, 1.0)) return tile_layers(cat::tile_meadow);
    if (patch < 0.35) return tile_layers(cat::tile_grass_dark, speck < 0.3 ? &cat::overlay_tufts : nullptr);
    return tile_layers(cat::tile_grass, speck < 0.15 ? &cat::overlay_tufts : nullptr);
}

// The way out's point is its first row and the middle of its columns: row 2, column (19 + 24) / 2
// = 21.
bool near_way_in_or_out(point p) {
    const point out = centre({way_out.first_row, (way_out.first_col + way_out.last_col) / 2});
    return in_ellipse(p, way_in, 360, 200) || in_ellipse(p, out, 300, 200);
}

bool near_house(point p) {
    for (const cell house : houses)
        if (in_ellipse(p, centre(house), 260, 150)) return true;
    return false;
}

// The corner's grove: trees standing close, and every cell of it blocked.
void plant_the_grove(location_painter& p) {
    // Trees stand on rows 3, 6 and 9, starting at column 1 or 2 by the row's parity and stepping
    // by two, so each row is staggered against the last. The second loop then blocks the whole 12
    // x 16 block, gaps included, so arrivals are placed on the free cells beyond it.
    for (i32 row = 3; row < grove_rows - 1; row += 3)
        for (i32 col = 1 + row % 2; col < grove_cols - 1; col += 2)
            p.add_tree(art::hash01(row, col, 81) < 0.6 ? cat::oak : cat::birch, {row, col});
    for (i32 row = 0; row < grove_rows; ++row)
        for (i32 col = 0; col < grove_cols; ++col) p.mark({row, col}, cell_blocked);
}

}  // namespace

cell folk_stand(i32 k) {
    // Folk 0 stands two cells north-west of the green; folk 1 and 2 one cell south-east of the
    // doors of houses[1] and houses[2].
    if (k == 0) return step(green, dir_north_west, 2);
    return step(location_painter::house_door(houses[k]), dir_south_east);
}

location_painter lay_out() {
    location_painter p;
    p.paint_tiles(hamlet_ground);
    p.seal(0, last_row, 0, last_col);
    plant_the_grove(p);
    for (const cell house : houses) p.add_house(house);
    p.add_static(cat::well, centre(green));
    // Blocks a 30 x 14 footprint around the well's centre, so no one is put on the well.
    p.mark_footprint(centre(green), 30, 14, cell_blocked);
    const std::vector<std::vector<point>> lines = tracks();
    // Trees and undergrowth keep 40 pixels further off the tracks than the road's half width, off
    // the green scaled to 1.3, and away from the houses and the ways in and out.
    auto keep_clear = [&lines](point q) {
        return near_any(q, lines, road_half_width + 40) || in_green(q, 1.3) || near_house(q) || near_way_in_or_out(q);
    };
    const point edge = centre({last_row - 2, last_col - 1});
    // The edge trees give way only at the ways in and out, so those stay open for arriving and
    // leaving.
    line_edges_with_trees(p, {3, 1}, {last_row - 3, last_col - 1}, near_way_in_or_out);
    scatter_trees(p, {120, 120}, {edge.x, edge.y}, {190, 110, 0.6, 301}, keep_clear);
    scatter_undergrowth(p, {100, 100}, {edge.x, edge.y}, {220, 130, 0.4, 331}, keep_clear);
    return p;
}

}  // namespace sample_world::hamlet

// Kiringholm's map ("4.HD2"): a clearing with a paved square and a well, the
// market stall, three houses that open, the smith's fire, a fenced yard with
// a chest, a lake with a pier and a mooring, four roads to the map's edges,
// and woods and undergrowth over the rest.
#include <cmath>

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

const exit_rect village_exits[4] = {
    {2, 45, 5, 51},        // the north road
    {248, 46, 251, 52},    // the south road
    {160, 1, 176, 2},      // the west road
    {60, 154, 74, 155},    // the east road
};
const exit_rect village_mooring = {204, 124, 206, 128};

namespace {

// The roads, as lines through map pixels: to the west, north, south and
// east edges, and the path down to the lake shore.
const std::vector<std::vector<point>> roads = {
    {{0, 2704}, {348, 2704}, {900, 2560}, {1400, 2150}, {1798, 1904}, {2610, 1904}},
    {{2610, 1904}, {2700, 1300}, {2813, 700}, {2813, 0}},
    {{2610, 1904}, {2700, 2600}, {2900, 3300}, {2900, 4096}},
    {{2610, 1904}, {3400, 1550}, {4600, 1150}, {5887, 1088}, {9280, 1088}},
    {{2800, 3000}, {4200, 3250}, {6000, 3380}, {7366, 3344}, {7330, 3230}},
};

bool near_road(point p, i32 margin) { return near_any(p, roads, road_half_width + margin); }

// Inside the lake's ellipse scaled by `scale` (1 is its water's edge).
bool in_lake(point p, double scale) {
    return in_ellipse(p, {pl::lake_x, pl::lake_y}, pl::lake_rx * scale, pl::lake_ry * scale);
}

bool near(point p, point q, i32 rx, i32 ry) { return in_ellipse(p, q, rx, ry); }

terrain_tile village_ground(point p) {
    if (in_lake(p, 1.0)) return {0, 0};
    const double patch = art::smooth_noise(p.x, p.y, 420, 41), speck = art::hash01(p.x, p.y, 43);
    if (near(p, centre(pl::square), 330, 190)) return tile_layers(cat::tile_paving);
    if (near_road(p, 0)) return tile_layers(cat::tile_road, speck < 0.2 ? &cat::overlay_pebbles : nullptr);
    if (in_lake(p, 1.28)) return tile_layers(cat::tile_sand, speck < 0.15 ? &cat::overlay_pebbles : nullptr);
    if (near(p, {2900, 1950}, 1250, 520) && patch > 0.55) return tile_layers(cat::tile_earth);
    if (patch < 0.3) return tile_layers(cat::tile_grass_dark, speck < 0.3 ? &cat::overlay_tufts : nullptr);
    if (patch > 0.72) return tile_layers(cat::tile_meadow);
    return tile_layers(cat::tile_grass, speck < 0.12 ? &cat::overlay_tufts : nullptr);
}

// The headman's yard east of the square: a diamond of fence with a chest in
// its middle; its gate is a cell of the south-west side, facing the smith's
// fire.
void fence_the_yard(village_layout& v) {
    location_painter& p = v.painter;
    v.yard = diamond_outline(pl::yard_corner, pl::yard_size);
    v.yard_fence = p.add_fence(v.yard);
    const std::size_t g = pl::yard_gate;
    v.gate = v.yard[g];
    // The pieces on either side of the gate slide one cell along the fence,
    // each over its neighbour.
    v.gate_pieces[0] = v.yard_fence[g - 1];
    v.gate_pieces[1] = v.yard_fence[g];
    const point step_back = centre(v.yard[g - 1]), here = centre(v.yard[g]), ahead = centre(v.yard[g + 1]);
    for (int k = 0; k < 2; ++k) {
        const static_sprite& s = p.map.statics[static_cast<std::size_t>(v.gate_pieces[k])];
        const point shift = k == 0 ? point{step_back.x - here.x, step_back.y - here.y}
                                   : point{ahead.x - here.x, ahead.y - here.y};
        v.gate_pieces_open[k] = {s.x + shift.x, s.y + shift.y};
    }
    const cell middle = step(step(pl::yard_corner, dir_north_east, pl::yard_size / 2), dir_south_east, pl::yard_size / 2);
    v.chest.object = p.add_object(cat::chest, centre(middle));
    p.mark(middle, cell_blocked);
    v.chest.stand = step(middle, dir_south_west);
    v.chest.facing = dir_north_east;
}

void build_the_village(village_layout& v) {
    location_painter& p = v.painter;
    // The headman's house is the village's first building slot: its object
    // shows the standing "Дом старосты" (building type 0, kind 10).
    v.headman_house = p.add_house(pl::headman_house, cat::headman_house_set);
    v.healer_house = p.add_house(pl::healer_house);
    v.smith_house = p.add_house(pl::smith_house);
    p.add_static(cat::well, centre(pl::square));
    p.mark_footprint(centre(pl::square), 30, 14, cell_blocked);
    p.add_static(cat::market_stall, centre(pl::stall));
    p.mark_footprint(centre(pl::stall), 55, 22, cell_blocked);
    // The pier on the lake's south shore, west of the ship's mooring; the
    // village record's pier slot gives its picture the building's state.
    v.pier = p.add_object(cat::pier_state(0), pl::pier_origin);
    p.add_object(cat::campfire, centre(pl::smith_fire));
    p.mark(pl::smith_fire, cell_blocked);
    i32 r = 0, k = 0;
    pixel_to_tile(&r, &k, centre(pl::smith_fire).x, centre(pl::smith_fire).y);
    for (i32 dr = -2; dr <= 2; ++dr)
        for (i32 dk = -1; dk <= 1; ++dk)
            p.map.light_at(r + dr, k + dk) = static_cast<u8>(cat::light_glow_first + (dr == 0 && dk == 0 ? 4 : 1));
    fence_the_yard(v);
}

// The arrival points and the exits stay clear.
bool near_arrival(point p) {
    for (const entry_point& e : location_row(pl::village).entries)
        if (near(p, centre({e.row, e.col}), 200, 120)) return true;
    for (const exit_rect& x : village_exits)
        if (near(p, centre({(x.first_row + x.last_row) / 2, (x.first_col + x.last_col) / 2}), 260, 200)) return true;
    return false;
}

bool near_landmark(point p) {
    for (const cell c : {pl::headman_house, pl::healer_house, pl::smith_house})
        if (near(p, centre(c), 240, 150)) return true;
    const point yard = centre(step(pl::yard_corner, dir_east, pl::yard_size / 2));
    return near(p, yard, 260, 150) || near(p, centre(pl::square), 380, 220) || near(p, centre(pl::stall), 160, 90) ||
           near(p, centre(pl::smith_fire), 120, 70);
}

// No trees in the village, on the roads or by the lake.
bool keep_village_clear(point p) {
    return near_road(p, 50) || in_lake(p, 1.35) || near(p, {2900, 1950}, 1150, 480) || near_arrival(p);
}

// Undergrowth may grow by the roadside and between the houses.
bool keep_undergrowth_clear(point p) {
    return near_road(p, 10) || in_lake(p, 1.1) || near_landmark(p) || near_arrival(p);
}

}  // namespace

village_layout lay_out_village() {
    village_layout v;
    location_painter& p = v.painter;
    p.paint_tiles(village_ground);
    p.fill_water_mask();
    for (i32 r = 0; r < cell_rows; ++r)
        for (i32 c = 0; c < cell_cols; ++c)
            if (p.is_water({r, c})) p.mark({r, c}, cell_blocked);
    p.seal(0, cell_rows - 1, 0, cell_cols - 1);
    build_the_village(v);
    line_edges_with_trees(p, {3, 1}, {252, 158}, keep_village_clear);
    scatter_trees(p, {150, 150}, {9150, 3950}, {210, 120, 0.55, 101}, keep_village_clear);
    scatter_undergrowth(p, {120, 120}, {9160, 3980}, {260, 150, 0.45, 131}, keep_undergrowth_clear);
    return v;
}

}  // namespace sample_world

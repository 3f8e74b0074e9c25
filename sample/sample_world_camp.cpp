// The desert clan's camp: the fire with the banner by it, the tents around
// them, the tracks from the corner where visitors come in and north to the
// map's edge, and stones and thorn bushes over the sand.
#include "sample/sample_world_camp.h"

#include "sample/sample_world_art.h"
#include "sample/sample_world_scatter.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace sample_world::camp {
namespace cat = catalogue;
namespace {

// Visitors come in at the rocks' foot, the free cells nearest the corner.
const point way_in{150, 230};

std::vector<std::vector<point>> tracks() {
    const point middle = centre(fire);
    return {{{0, 220}, {300, 280}, {700, 600}, middle}, {middle, {1250, 600}, {1300, 200}, {1300, 0}}};
}

bool near_the_fire(point p, double scale) { return in_ellipse(p, centre(fire), 300 * scale, 170 * scale); }

terrain_tile camp_ground(point p) {
    static const std::vector<std::vector<point>> lines = tracks();
    const double patch = art::smooth_noise(p.x, p.y, 420, 91), speck = art::hash01(p.x, p.y, 93);
    if (near_any(p, lines, road_half_width)) return tile_layers(cat::tile_earth, speck < 0.3 ? &cat::overlay_pebbles : nullptr);
    if (near_the_fire(p, 1.0)) return tile_layers(cat::tile_earth);
    if (patch > 0.7) return tile_layers(cat::tile_earth, speck < 0.2 ? &cat::overlay_tufts : nullptr);
    return tile_layers(cat::tile_sand, speck < 0.12 ? &cat::overlay_pebbles : nullptr);
}

bool near_way_in_or_out(point p) {
    const point out = centre({way_out.first_row, (way_out.first_col + way_out.last_col) / 2});
    return in_ellipse(p, way_in, 360, 200) || in_ellipse(p, out, 300, 200);
}

bool near_a_tent(point p) {
    for (const cell tent : tents)
        if (in_ellipse(p, centre(tent), 200, 120)) return true;
    return false;
}

// The corner's heap: boulders close together, and every cell of it blocked.
void pile_the_rocks(location_painter& p) {
    for (i32 row = 3; row < rocks_rows - 1; row += 3)
        for (i32 col = 1 + row % 2; col < rocks_cols - 1; col += 2)
            p.add_static(art::hash01(row, col, 95) < 0.7 ? cat::boulder : cat::stones, centre({row, col}));
    for (i32 row = 0; row < rocks_rows; ++row)
        for (i32 col = 0; col < rocks_cols; ++col) p.mark({row, col}, cell_blocked | cell_wall);
}

void pitch_the_tents(location_painter& p) {
    for (const cell tent : tents) {
        p.add_static(cat::tent, centre(tent));
        p.mark_footprint(centre(tent), 44, 22, cell_blocked);
    }
    p.add_static(cat::banner, centre(banner));
    p.mark(banner, cell_blocked);
}

void light_the_fire(location_painter& p) {
    p.add_object(cat::campfire, centre(fire));
    p.mark(fire, cell_blocked);
    i32 r = 0, k = 0;
    pixel_to_tile(&r, &k, centre(fire).x, centre(fire).y);
    p.map.light_at(r, k) = static_cast<u8>(cat::light_glow_first + 5);
}

}  // namespace

cell band_stand(i32 k) {
    if (k == 0) return step(fire, dir_south_west, 2);
    return step(tents[(2 * k) % 5], dir_south_east, 2);
}

location_painter lay_out() {
    location_painter p;
    p.paint_tiles(camp_ground);
    p.seal(0, last_row, 0, last_col);
    pile_the_rocks(p);
    pitch_the_tents(p);
    light_the_fire(p);
    const std::vector<std::vector<point>> lines = tracks();
    auto keep_clear = [&lines](point q) {
        return near_any(q, lines, road_half_width + 40) || near_the_fire(q, 1.3) || near_a_tent(q) ||
               near_way_in_or_out(q);
    };
    const point edge = centre({last_row - 2, last_col - 1});
    scatter_undergrowth(p, {100, 100}, {edge.x, edge.y}, {150, 90, 0.55, 341}, keep_clear);
    return p;
}

}  // namespace sample_world::camp

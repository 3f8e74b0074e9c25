/*
 * Converts between cells, pixels and tiles through the grid's own functions, and builds a location
 * map by writing directly into location_painter::map. Terrain tiles are painted by their centre
 * points; fill_water_mask then reads their first layers, so it must run after painting. Trees,
 * fences, houses and furniture each place a sprite or map object and also set bits on the cells
 * beneath it, which keeps the cell flags in step with what is drawn. A house depends on
 * map.interiors already holding an entry at its new object index.
 */
#include "sample/sample_world_painter.h"

#include <algorithm>
#include <cstdlib>

#include "view/map_objects.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace sample_world {
namespace cat = catalogue;
namespace {

// The side in pixels of one water-mask block.
constexpr i32 water_block = 256;

// Where a point lies against the house's floor diamond: below 1 inside, 1 on
// its edge (the walls), above 1 outside.
double house_measure(i32 dx, i32 dy) {
    // This is the sum of normalised absolute offsets, which gives a diamond. The centre scores 0;
    // the point (house_half_width, 0) scores exactly 1, a wall corner.
    return std::abs(dx) / double(cat::house_half_width) + std::abs(dy) / double(cat::house_half_height);
}

// The furniture of a house, by ground point from the floor's centre.
struct furniture {
    const cat::sprite_piece* piece;
    i32 dx, dy;
    // The half-axes in pixels of the ellipse that mark_footprint blocks around the foot.
    i32 half_w, half_h;  // the cells it stands on
};
const furniture house_furniture[] = {
    {&cat::bed, -58, -32, 40, 18},
    {&cat::table, 29, -16, 20, 10},
    {&cat::bench, 58, 10, 16, 8},
    {&cat::barrel, -87, 16, 12, 8},
};

// The cells a diamond test picks from the box around the origin.
template <class Test>
std::vector<cell> house_cells(cell origin, Test test) {
    // Only cells from 16 rows above to 8 rows below and 4 columns either side of the origin are
    // tested. A house whose diamond reaches further would have those cells silently left out.
    // Offsets are taken centre to centre in pixels.
    const point o = centre(origin);
    std::vector<cell> cells;
    for (i32 r = origin.row - 16; r <= origin.row + 8; ++r)
        for (i32 c = origin.col - 4; c <= origin.col + 4; ++c) {
            if (!cell_on_grid(r, c)) continue;
            const point p = centre({r, c});
            if (test(p.x - o.x, p.y - o.y)) cells.push_back({r, c});
        }
    return cells;
}

}  // namespace

point centre(cell c) {
    point p;
    cell_to_pixel(&p.x, &p.y, c.row, c.col);
    return p;
}

cell cell_at(point p) {
    cell c;
    pixel_to_cell(&c.row, &c.col, p.x, p.y);
    return c;
}

cell step(cell c, i32 direction, i32 times) {
    for (i32 k = 0; k < times; ++k) step_dir(&c.row, &c.col, c.row, c.col, direction);
    return c;
}

i64 distance_squared_to_path(point p, const std::vector<point>& path) {
    // A path with fewer than two points has no segment and returns INT64_MAX.
    i64 best = INT64_MAX;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const double ax = path[k].x, ay = path[k].y, bx = path[k + 1].x, by = path[k + 1].y;
        const double len = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        // t is the projection of p onto the segment, clamped to [0, 1] so the nearest point stays
        // on the segment; a zero-length segment uses its start. For example, with segment
        // (0,0)–(10,0), p (5,3) gives t 0.5 and 9, while p (−4,3) clamps to t 0 and gives 16 + 9 =
        // 25.
        double t = len == 0 ? 0 : ((p.x - ax) * (bx - ax) + (p.y - ay) * (by - ay)) / len;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = p.x - (ax + t * (bx - ax)), dy = p.y - (ay + t * (by - ay));
        // The squared distance is truncated to an integer.
        best = std::min(best, static_cast<i64>(dx * dx + dy * dy));
    }
    return best;
}

bool near_any(point p, const std::vector<std::vector<point>>& lines, i32 reach) {
    for (const auto& line : lines)
        if (distance_squared_to_path(p, line) <= static_cast<i64>(reach) * reach) return true;
    return false;
}

terrain_tile tile_layers(const cat::sprite_piece& first, const cat::sprite_piece* second) {
    // Layers store the catalogue number plus one, because 0 means no layer; a first layer of 0 is
    // what is_water reads as water. For example, piece number 0 is stored as 1.
    return {static_cast<u8>(first.number + 1), static_cast<u8>(second ? second->number + 1 : 0)};
}

bool in_ellipse(point p, point middle, double rx, double ry) {
    const double dx = (p.x - middle.x) / rx, dy = (p.y - middle.y) / ry;
    // rx and ry must be non-zero; points on the boundary count as inside.
    return dx * dx + dy * dy <= 1.0;
}

// For size 2 the walk is the west corner, 2 steps north-east, 2 south-east, 2 south-west and 2
// north-west, which ends back at the west corner. Dropping that repeat leaves 8 cells, that is 4 ×
// size. Size 0 gives an empty outline.
std::vector<cell> diamond_outline(cell west_corner, i32 size) {
    std::vector<cell> outline{west_corner};
    for (const i32 direction : {dir_north_east, dir_south_east, dir_south_west, dir_north_west})
        for (i32 k = 0; k < size; ++k) outline.push_back(step(outline.back(), direction));
    outline.pop_back();  // back at the west corner
    return outline;
}

// ---------------------------------------------------------------- ground

void location_painter::paint_tiles(const std::function<terrain_tile(point)>& paint) {
    // Tile centres are staggered: column k sits at 116k + 58, moved 58 further right on odd rows,
    // and row r at 32r + 32. For example, row 1, column 0 is (116, 64).
    for (i32 r = 0; r < location_tile_rows; ++r)
        for (i32 k = 0; k < location_tile_cols; ++k)
            map.tile(r, k) = paint({116 * k + 58 + (r & 1 ? 58 : 0), 32 * r + 32});
}

terrain_tile& location_painter::tile_under(cell c) {
    const point p = centre(c);
    i32 r = 0, k = 0;
    // Returns a reference so callers can change the tile lying under a cell's centre.
    pixel_to_tile(&r, &k, p.x, p.y);
    return map.tile(r, k);
}

bool location_painter::is_water(cell c) { return tile_under(c).first == 0; }

void location_painter::fill_water_mask() {
    // Only sets blocks, never clears them. For example, tile row 10, column 3 has its centre at
    // (406, 352), which is block row 1, column 1. Blocks beyond the mask's size are skipped.
    map.water_tileset = cat::water.number;
    for (i32 r = 0; r < location_tile_rows; ++r)
        for (i32 k = 0; k < location_tile_cols; ++k) {
            if (map.tile(r, k).first != 0) continue;
            const i32 x = 116 * k + 58 + (r & 1 ? 58 : 0), y = 32 * r + 32;
            const i32 row = y / water_block, col = x / water_block;
            if (row < water_mask_rows && col < water_mask_cols) map.water_block(row, col) = 1;
        }
}

// The grid check comes first, so at() is never reached for an off-grid cell, and off-grid cells
// count as not open.
bool location_painter::is_open(cell c) { return cell_on_grid(c.row, c.col) && (at(c) & walker_mask) == 0; }

void location_painter::mark_footprint(point foot, i32 half_w, i32 half_h, u32 bits) {
    // Cells are searched only within 4 rows and 2 columns of the foot's cell, so a larger ellipse
    // is cut off. The foot's own cell is always marked, even when the ellipse is too small to hold
    // its centre.
    const cell middle = cell_at(foot);
    for (i32 r = middle.row - 4; r <= middle.row + 4; ++r)
        for (i32 c = middle.col - 2; c <= middle.col + 2; ++c) {
            if (!cell_on_grid(r, c)) continue;
            const point p = centre({r, c});
            const double dx = double(p.x - foot.x) / half_w, dy = double(p.y - foot.y) / half_h;
            if (dx * dx + dy * dy <= 1.0 || cell{r, c} == middle) map.cell(r, c) |= bits;
        }
}

void location_painter::seal(i32 first_row, i32 last_row, i32 first_col, i32 last_col) {
    // All four strips get both blocked and wall bits.
    map.mark_cells(first_row, first_col, first_row + 1, last_col, cell_blocked | cell_wall);
    map.mark_cells(last_row - 1, first_col, last_row, last_col, cell_blocked | cell_wall);
    map.mark_cells(first_row, first_col, last_row, first_col, cell_blocked | cell_wall);
    map.mark_cells(first_row, last_col, last_row, last_col, cell_blocked | cell_wall);
}

// ---------------------------------------------------------------- what stands on it

i32 location_painter::add_static(const cat::sprite_piece& piece, point foot) {
    // Offsetting by the piece's foot point puts the picture's foot on the given point. The new
    // sprite's index is the last one.
    map.statics.push_back(fixture::make_static_sprite(static_cast<u32>(piece.number),
                                                      static_cast<i16>(foot.x - piece.foot_x),
                                                      static_cast<i16>(foot.y - piece.foot_y)));
    return static_cast<i32>(map.statics.size()) - 1;
}

i32 location_painter::add_object(const cat::object_piece& piece, point origin, i32 set_id) {
    // A negative set_id falls back to the piece's own id. The palette number is stored scaled by
    // 512, the same scale make_wolf uses for palette_offset.
    map.objects.push_back(fixture::make_map_object(set_id < 0 ? piece.id : set_id, static_cast<i16>(origin.x),
                                                   static_cast<i16>(origin.y),
                                                   static_cast<u32>(piece.palette) * 512));
    return static_cast<i32>(map.objects.size()) - 1;
}

void location_painter::add_tree(const cat::object_piece& piece, cell at) {
    const point foot = centre(at);
    add_object(piece, foot);
    mark(at, cell_blocked);
    for (i32 up = 1; up <= 3; ++up) {
        // The crown covers the three cells north of the trunk. The comparison keeps the trunk from
        // being made see-through should a step leave the cell unchanged.
        const cell crown = step(at, dir_north, up);
        if (!(crown == at)) mark(crown, cell_see_through);
    }
}

std::vector<i32> location_painter::add_fence(const std::vector<cell>& outline) {
    std::vector<i32> pieces;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        // The modulo joins the last cell back to the first, which closes the loop; diamond_outline
        // drops its repeated corner for this reason. A single-cell outline gives one piece from
        // the cell to itself.
        const cell from = outline[k], to = outline[(k + 1) % outline.size()];
        mark(from, cell_blocked);
        const point a = centre(from), b = centre(to);
        // The piece stands on the lower end of its side and reaches up to the other.
        const point foot = a.y > b.y ? a : b, top = a.y > b.y ? b : a;
        pieces.push_back(add_static(top.x > foot.x ? cat::fence_ne : cat::fence_nw, foot));
    }
    return pieces;
}

// ---------------------------------------------------------------- houses

std::vector<cell> location_painter::house_inside(cell origin) {
    // A threshold of 0.99 keeps out the wall ring, which add_house finds as measures within 0.01
    // of 1.
    return house_cells(origin, [](i32 dx, i32 dy) { return house_measure(dx, dy) < 0.99; });
}

cell location_painter::house_door(cell origin) {
    const point o = centre(origin);
    // The door is the cell under the floor centre moved by the catalogue's door offset.
    return cell_at({o.x + cat::house_door_x, o.y + cat::house_door_y});
}

i32 location_painter::add_house(cell origin, i32 set_id) {
    // The zone stores the object index plus one, so object 0 still gets a non-zero zone.
    const i32 object = add_object(cat::house, centre(origin), set_id);
    // Its foot counts higher, so that whoever stands by its front walls is
    // drawn over it.
    map.objects.back().flags = object_foot_raised;
    const u32 zone = static_cast<u32>(object + 1) << cell_zone_shift;
    const cell door = house_door(origin);
    for (const cell c : house_cells(origin, [](i32 dx, i32 dy) { return std::abs(house_measure(dx, dy) - 1) < 0.01; }))
        if (!(c == door)) mark(c, cell_blocked | cell_wall);
    mark(door, zone);
    // The roof rises about 150 pixels over the back walls.
    for (const cell c : house_cells(origin, [](i32 dx, i32 dy) {
             // back_edge is the y offset of the back wall at this dx: −house_half_height at dx 0,
             // rising to 0 at the side corners. Cells from 1 to 150 pixels above it are marked.
             const double back_edge = -cat::house_half_height * (1 - std::abs(dx) / double(cat::house_half_width));
             return std::abs(dx) < cat::house_half_width && dy < back_edge - 1 && dy > back_edge - 150;
         }))
        mark(c, cell_see_through);
    const point o = centre(origin);
    // at() throws std::out_of_range if interiors has no entry for this object.
    std::vector<static_sprite>& inside = map.interiors.at(static_cast<std::size_t>(object));
    // The floor sprite is pushed before the furniture, in house_furniture order.
    inside.push_back(fixture::make_static_sprite(static_cast<u32>(cat::house_floor.number),
                                                 static_cast<i16>(o.x - cat::house_floor.foot_x),
                                                 static_cast<i16>(o.y - cat::house_floor.foot_y)));
    std::vector<cell> furnished;
    for (const furniture& f : house_furniture) {
        const point foot{o.x + f.dx, o.y + f.dy};
        inside.push_back(fixture::make_static_sprite(static_cast<u32>(f.piece->number),
                                                     static_cast<i16>(foot.x - f.piece->foot_x),
                                                     static_cast<i16>(foot.y - f.piece->foot_y)));
        // Furniture is blocked before the floor loop below, so its cells are already blocked when
        // that loop checks them and they get no zone.
        mark_footprint(foot, f.half_w, f.half_h, cell_blocked);
    }
    // Every floor cell is indoors, but only unblocked ones take the zone.
    for (const cell c : house_inside(origin)) {
        mark(c, cell_indoors);
        // Furniture keeps its cells blocked whatever the building's state.
        if (!(at(c) & cell_blocked)) mark(c, zone);
    }
    return object;
}

}  // namespace sample_world

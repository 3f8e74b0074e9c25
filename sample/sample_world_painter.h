#pragma once
// Laying out a location map of the sample world: terrain tiles painted by
// where their centres lie, cells blocked under whatever stands on them,
// static sprites and map objects placed by their ground points from the
// catalogue, houses that open with their zones, walls and furniture, fences
// run cell by cell, and the frame of blocked cells that bounds the view.
#include <functional>
#include <vector>

#include "support/location_map_writer.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world {

struct cell {
    i32 row = 0, col = 0;
    friend bool operator==(const cell&, const cell&) = default;
};
struct point {
    i32 x = 0, y = 0;
};

// The centre pixel of a cell, the cell holding a pixel, the neighbour
// `times` steps away in a direction (the grid's codes, 0 west clockwise).
point centre(cell c);
cell cell_at(point p);
cell step(cell c, i32 direction, i32 times = 1);
// Squared distance of a point from a polyline, in pixels.
i64 distance_squared_to_path(point p, const std::vector<point>& path);
// Within `reach` pixels of any of the lines.
bool near_any(point p, const std::vector<std::vector<point>>& lines, i32 reach);

// A diamond of cells in the grid's own axes: `size` steps along the
// north-east side and as many along the south-east side from its west corner.
// Its outline in walking order: north-east, south-east, south-west,
// north-west, each side `size` steps, the west corner first.
std::vector<cell> diamond_outline(cell west_corner, i32 size);

// A terrain tile of one or two layers.
terrain_tile tile_layers(const catalogue::sprite_piece& first, const catalogue::sprite_piece* second = nullptr);
// Inside the ellipse of half-axes rx, ry around `middle`.
bool in_ellipse(point p, point middle, double rx, double ry);

class location_painter {
public:
    fixture::location_map_contents map;

    // Every tile gets the layers `paint` gives for its centre.
    void paint_tiles(const std::function<terrain_tile(point)>& paint);
    terrain_tile& tile_under(cell c);
    // A tile with no first layer shows the water below it.
    bool is_water(cell c);
    // The water texture under every 256 x 256 block that holds a water tile.
    void fill_water_mask();

    u32& at(cell c) { return map.cell(c.row, c.col); }
    void mark(cell c, u32 bits) { at(c) |= bits; }
    // Nothing stands on the cell and it is not blocked.
    bool is_open(cell c);
    // Every cell whose centre lies in the ellipse around `foot` gets the bits.
    void mark_footprint(point foot, i32 half_w, i32 half_h, u32 bits);
    // Rows and columns of blocked cells around the playable area: two rows at
    // the top and bottom (a single row can be stepped over), one column on
    // each side. Nothing outside them is blocked, so they bound the view.
    void seal(i32 first_row, i32 last_row, i32 first_col, i32 last_col);

    // The sprite's picture placed so that its foot stands on the point.
    i32 add_static(const catalogue::sprite_piece& piece, point foot);
    // A map object with its origin on the point; its index.
    i32 add_object(const catalogue::object_piece& piece, point origin, i32 set_id = -1);
    // A tree on the cell: its trunk blocks the cell, and the cells under its
    // crown are see-through for the party.
    void add_tree(const catalogue::object_piece& piece, cell at);
    // A fence along the outline's sides: each step between two cells is one
    // fence piece, and every cell of the outline is blocked. The pieces'
    // static sprite indices, in outline order.
    std::vector<i32> add_fence(const std::vector<cell>& outline);

    // A house that opens, its floor centred on `origin` (a map object below
    // 62, so its zone and inside work): indoor cells carry its zone, the
    // door cell its zone alone, the walls are blocked and stop missiles, the
    // cells its roof hides are see-through, and its furniture blocks the
    // cells it stands on. Returns the map object index.
    i32 add_house(cell origin, i32 set_id = catalogue::house.id);
    // The cells of the house's floor inside its walls, and its door.
    static std::vector<cell> house_inside(cell origin);
    static cell house_door(cell origin);
};

}  // namespace sample_world

#pragma once
// The two location maps of the sample world, laid out by code: Kiringholm
// ("4.HD2") and the forest thicket ("76.HD2"), with what the world database
// and the script need to know of them.
#include <string>
#include <vector>

#include "sample/sample_world_painter.h"

namespace sample_world {

// A chest on the map and the cell in front of it where whoever opens it
// stands, facing it.
struct chest_place {
    i32 object = -1;
    cell stand;
    u8 facing = 0;
};

struct village_layout {
    location_painter painter;
    i32 headman_house = -1, healer_house = -1, smith_house = -1;  // map objects
    i32 pier = -1;                                                 // a map object, the village's pier slot
    std::vector<cell> yard;        // the fence's cells, in outline order
    std::vector<i32> yard_fence;   // the fence piece (static sprite) after each cell
    chest_place chest;
    // The gate: its cell, and the two pieces beside it with where they slide.
    cell gate;
    i32 gate_pieces[2] = {-1, -1};
    point gate_pieces_open[2];
};
village_layout lay_out_village();

struct forest_layout {
    location_painter painter;
    chest_place chest;
};
forest_layout lay_out_forest();

// Roads are drawn this wide on each side of their lines (map pixels).
constexpr i32 road_half_width = 64;
// Where an exit zone lies: inclusive cell rectangle.
struct exit_rect {
    i32 first_row, first_col, last_row, last_col;
};
extern const exit_rect village_exits[4];
// The lake's shore under the mooring: the party boards its ship there, while
// the ship lies at Kiringholm.
extern const exit_rect village_mooring;
extern const exit_rect forest_exits[4];

}  // namespace sample_world

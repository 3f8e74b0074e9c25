#pragma once
// Where the sample world's world map lets the party go: a meadow of 5 x 4
// cells from the village of Kiringholm (location 4, on its icon's cell) to
// the forest, every other meadow cell leading to the forest thicket
// (location 76, through the arrival of cells that name no place), the road
// east from the meadow to the hamlet of Dubki and the sand track on from it
// to the desert clan's camp, whose icons show once the headman tells of
// them. West of the grid lies the sea, open to the ship only.
#include "support/world_map_writer.h"

namespace sample_world {

constexpr int village_location = 4;
constexpr int village_row = 9, village_col = 1;
constexpr int forest_row = 11, forest_col = 4;   // the cell the road leads to
// The forest cell names a thicket of its own, which has no icon and is
// never entered (arriving on the cell still leads into location 76): the
// headman's request shows the cell by revealing that place.
constexpr int thicket_mark = 77;
constexpr int meadow_rows[2] = {9, 12};          // inclusive
constexpr int meadow_cols[2] = {1, 5};
constexpr u8 meadow_terrain = 2;

constexpr int cell_left(int col) { return 167 + 26 * col; }
constexpr int cell_top(int row) { return 25 + 28 * row; }

// The world map file's contents: the initial icons, the meadow's and the
// sea's cells, the cells known from the start (the heath east of the
// meadow, the road to the hamlet of Dubki and the hamlet), and the travel
// mask.
fixture::world_map_contents world_map_contents();

}  // namespace sample_world

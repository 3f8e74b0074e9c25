#pragma once
// Writes WORLDMAP.RES from its layout: the initial world map (24 x 32 cells
// of u32: icon location, terrain class, arrival location, flags), then the
// travel mask: 768 i32 row offsets (-1 = no runs), u32 run bytes, the runs
// ((value, length) byte pairs, each row ended by a pair of length 0).
// Tests can also put the same contents straight into the game's arrays.
#include <string>
#include <utility>
#include <vector>

#include "support/fixture_bytes.h"

namespace fixture {

constexpr u32 world_cell_value(u8 icon, u8 terrain, u8 arrival, u8 flags) {
    return icon | static_cast<u32>(terrain) << 8 | static_cast<u32>(arrival) << 16 | static_cast<u32>(flags) << 24;
}

// An inclusive rectangle of screen pixels with one mask value.
struct mask_rect {
    i32 x0, y0, x1, y1;
    u8 value;
};

struct world_map_contents {
    std::vector<u32> cells = std::vector<u32>(24 * 32, 0);
    std::vector<i32> row_offsets = std::vector<i32>(768, -1);
    bytes runs;

    u32& cell(int row, int col) { return cells[static_cast<std::size_t>(row) * 32 + col]; }
    void set_cell(int row, int col, u8 icon, u8 terrain, u8 arrival, u8 flags = 0) {
        cell(row, col) = world_cell_value(icon, terrain, arrival, flags);
    }
};

// Paints the mask from rectangles, later ones over earlier ones, over a
// screen of value 0: each row that has a non-zero pixel gets runs of at most
// 255 pixels up to its last non-zero pixel and a closing (0, 0).
void paint_travel_mask(world_map_contents& world, const std::vector<mask_rect>& rects);
// Gives row y exactly these pairs (the closing one included), after the
// runs already there.
void set_mask_row(world_map_contents& world, int y, const std::vector<std::pair<u8, u8>>& pairs);
// The icons of the game's initial world map, the six that start hidden
// marked so; the other bytes of those cells stay as they are.
void place_initial_icons(world_map_contents& world);

bytes worldmap_res_bytes(const world_map_contents& world);
bool write_worldmap_res(const std::string& folder, const world_map_contents& world);
// As reading the file does: the cells into `world_map_layout` (and, as a new
// game would copy them, into `world_map`), the mask into its arrays.
void install_world_map(const world_map_contents& world);

}  // namespace fixture

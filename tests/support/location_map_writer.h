#pragma once
// Writes a location map file "<n>.HD2" from its layout: eight raw blocks,
// 262,660 bytes, no header. Lists of static sprites, map objects and interior
// sprites are written in order and closed with their end marker, so a test
// names only the records it needs.
#include <string>
#include <vector>

#include "support/fixture_bytes.h"
#include "world/cell_map.h"
#include "world/location_map.h"

namespace fixture {

struct location_map_contents {
    std::vector<terrain_tile> tiles = std::vector<terrain_tile>(location_tile_rows * location_tile_cols);
    std::vector<u8> light = std::vector<u8>(location_tile_rows * location_tile_cols);
    std::vector<u32> cells = std::vector<u32>(cell_count);
    std::vector<static_sprite> statics;
    std::vector<map_object> objects;
    u32 water_tileset = 0;
    std::vector<u8> water_mask = std::vector<u8>(water_mask_rows * water_mask_cols);
    std::vector<std::vector<static_sprite>> interiors = std::vector<std::vector<static_sprite>>(interior_list_count);

    terrain_tile& tile(i32 row, i32 col) { return tiles[row * location_tile_cols + col]; }
    u8& light_at(i32 row, i32 col) { return light[row * location_tile_cols + col]; }
    u32& cell(i32 row, i32 col) { return cells[row * cell_cols + col]; }
    u8& water_block(i32 row, i32 col) { return water_mask[row * water_mask_cols + col]; }
    // Every cell of the inclusive rectangle gets these bits ORed in.
    void mark_cells(i32 row0, i32 col0, i32 row1, i32 col1, u32 bits);
};

// Open ground ringed by blocked cells, which also bound the view.
location_map_contents ringed_map();

static_sprite make_static_sprite(u32 sprite, i16 x, i16 y);
// A map object of sprite set `set_id` (30-999) at map pixel (x, y).
map_object make_map_object(i32 set_id, i16 x, i16 y, u32 palette = 0);

bytes location_map_bytes(const location_map_contents& contents);
// Writes decimal `location` + ".HD2".
bool write_location_map(const std::string& folder, i32 location, const location_map_contents& contents);

}  // namespace fixture

#pragma once
// The world map's cells and the travel state saved with the game: the 24 x
// 32 cells of 4 bytes, the terrain records the cells name, the party's
// marker and travel order, the ship, the places visited and each cell's
// random garrison.
#include <cstddef>

#include "base/types.h"
#include "data/location_records.h"

// ---------------------------------------------------------------- cells

constexpr i32 world_rows = 24;
constexpr i32 world_cols = 32;
constexpr i32 world_cell_count = world_rows * world_cols;
constexpr i32 world_cell_bytes = 4;

// The bytes of a world cell.
constexpr i32 cell_icon = 0;     // the location whose icon stands here, 0 none
constexpr i32 cell_terrain = 1;  // row of `terrain_encounters` (1 = the sea)
constexpr i32 cell_arrival = 2;  // the location reached by arriving here (1 = the ship at sea, 0 none)
constexpr i32 cell_flags = 3;
// Bits of the flags byte.
constexpr u8 world_closed = 0x10;       // raider parties may not step here
constexpr u8 world_explored = 0x20;
constexpr u8 world_seen = 0x40;
constexpr u8 world_icon_hidden = 0x80;

inline bool world_cell_inside(i32 row, i32 col) {
    return row >= 0 && row < world_rows && col >= 0 && col < world_cols;
}

// ---------------------------------------------------------------- terrain

#pragma pack(push, 1)
struct terrain_record {
    i32 threshold;        // per mille: no encounter while rand() % 1000 lies below it
    i16 garrison[10];     // garrison templates of the places on this terrain
    u16 encounter[20];    // encounter templates
};
#pragma pack(pop)
static_assert(sizeof(terrain_record) == 64);
static_assert(offsetof(terrain_record, garrison) == 4 && offsetof(terrain_record, encounter) == 24);

constexpr i32 terrain_class_count = 9;

// ---------------------------------------------------------------- travel state

extern float party_map_x;       // the marker, screen pixels
extern float party_map_y;
extern i32 travel_target_x;
extern i32 travel_target_y;
extern float travel_step_x;
extern float travel_step_y;

// -1 while the party sails; 0 no ship; else the location where it is moored.
extern i32 ship_location;
extern i32 location_tint;       // 0 follows the day; else a fixed tint, top byte = night
extern i32 travel_steps_left;   // frames of the travel order still to go, 0 standing
extern i32 location_left;
extern u8 visited_locations[location_count];
// The hidden places that can still be found on the world map (0 = found).
constexpr i32 random_location_pool_size = 6;
extern i32 random_location_pool[random_location_pool_size];
// The world map (24 x 32 cells of 4 bytes, above) and the initial one a
// new game copies.
constexpr i32 world_map_bytes = 3072;
extern u8 world_map[world_map_bytes];
extern u8 world_map_layout[world_map_bytes];

// What a world-map cell's random garrison keeps between visits, saved with
// the game: one record per cell, rows then columns (24 x 32).
#pragma pack(push, 1)
struct garrison_record {
    u32 survivors;         // bit 31 - k set: member k of the template lives
    i32 template_location; // the location value of the template group; 0 not rolled yet
    u32 leave_tick;        // `game_ticks` when the party last left the place
};
#pragma pack(pop)
static_assert(sizeof(garrison_record) == 12);
static_assert(offsetof(garrison_record, template_location) == 4 && offsetof(garrison_record, leave_tick) == 8);

constexpr i32 garrison_state_bytes = 9216;
extern garrison_record garrison_state[world_cell_count];
static_assert(sizeof(garrison_state) == garrison_state_bytes);

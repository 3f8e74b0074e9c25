#pragma once
// The state that entering, leaving and arriving at locations share, and the
// world state a new game starts from.
#include <cstddef>

#include "base/types.h"
#include "world/locations.h"
#include "world/world_map.h"

// -1 while the party sails; 0 no ship; else the location where it is moored.
extern i32 ship_location;
extern i32 location_tint;       // 0 follows the day; else a fixed tint, top byte = night
extern i32 travel_steps_left;   // frames of the travel order still to go, 0 standing
extern i32 location_left;
extern u8 visited_locations[location_count];
// The hidden places that can still be found on the world map (0 = found).
constexpr i32 random_location_pool_size = 6;
extern i32 random_location_pool[random_location_pool_size];
// The world map (24 x 32 cells of 4 bytes, world/world_map.h) and the
// initial one a new game copies.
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

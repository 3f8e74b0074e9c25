#pragma once
// Locations as the game tick sees them: entering, leaving, arriving, and the
// world state a new game starts from.
#include "shell/types.h"

extern i32 ship_location;
extern i32 location_tint;       // 0 follows the day; else a fixed tint, top byte = night
extern i32 travel_steps_left;
extern i32 location_left;
constexpr i32 location_count = 100;
extern u8 visited_locations[location_count];
constexpr i32 random_location_pool_size = 6;
extern i32 random_location_pool[random_location_pool_size];
constexpr i32 world_map_bytes = 3072;
extern u8 world_map[world_map_bytes];
extern u8 world_map_layout[world_map_bytes];
constexpr i32 garrison_state_bytes = 9216;
extern u8 garrison_state[garrison_state_bytes];

// Enters `current_location` from its map file; 0 when it cannot be loaded.
i32 enter_location(i32 restoring);
// Writes the location's piles, garrison survivors and dead back to the world.
void leave_location(i32 location);
// Arrives at a location from the world map, with its picture.
void arrive_at_location(i32 location);
// The location's name (code page 866); "" for a number outside the table.
const char* location_name(i32 location);

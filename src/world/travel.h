#pragma once
// Locations as the game tick sees them: entering, leaving, arriving, and the
// world state a new game starts from.
#include "shell/types.h"
#include "world/locations.h"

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
constexpr i32 garrison_state_bytes = 9216;
extern u8 garrison_state[garrison_state_bytes];

// Enters `current_location` from its map file; 0 when it cannot be loaded.
i32 enter_location(i32 restoring);
// Writes the location's piles, garrison survivors and dead back to the world.
void leave_location(i32 location);

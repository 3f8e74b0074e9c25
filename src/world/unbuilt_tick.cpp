#include "world/travel.h"

i32 ship_location = 0;
i32 location_tint = 0;
i32 travel_steps_left = 0;
i32 location_left = 0;
u8 visited_locations[location_count];
i32 random_location_pool[random_location_pool_size];
u8 world_map[world_map_bytes];
u8 world_map_layout[world_map_bytes];
u8 garrison_state[garrison_state_bytes];

// TODO(unbuilt): read the location's map file and set it up with its groups, piles and music.
i32 enter_location(i32) { return 1; }

// TODO(unbuilt): write the location's piles, garrison survivors and dead back to the world arrays.
void leave_location(i32) {}

// TODO(unbuilt): arrive at a location: its picture, its entry point, the travel request.
void arrive_at_location(i32) {}

// TODO(unbuilt): the name from the location table.
const char* location_name(i32) { return ""; }

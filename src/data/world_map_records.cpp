/*
 * Defines the world map, its initial layout and the saved travel, ship, visited-place and garrison
 * state, all zeroed until a game fills them.
 */
#include "data/world_map_records.h"

u8 world_map[world_map_bytes];
u8 world_map_layout[world_map_bytes];

// 24 x 32 cells of 4 bytes each give 3072 bytes, so the map holds exactly every cell.
static_assert(world_map_bytes == world_cell_count * world_cell_bytes);

float party_map_x = 0;
float party_map_y = 0;
i32 travel_target_x = 0;
i32 travel_target_y = 0;
float travel_step_x = 0;
float travel_step_y = 0;
i32 travel_steps_left = 0;
i32 random_location_pool[random_location_pool_size];

i32 ship_location = 0;
u8 visited_locations[location_count];

i32 location_tint = 0;
i32 location_left = 0;

garrison_record garrison_state[world_cell_count];

#include "world/unbuilt_frame.h"

// TODO(unbuilt): defined with the location table.
i32 current_location = -1;

// TODO(unbuilt): draw the world map, the party marker and the raiders, and move the party one travel step.
void world_map_frame(u16*) {}

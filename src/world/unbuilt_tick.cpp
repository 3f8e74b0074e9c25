#include "world/travel.h"

i32 location_tint = 0;
i32 location_left = 0;
u8 garrison_state[garrison_state_bytes];

// TODO(unbuilt): read the location's map file and set it up with its groups, piles and music.
i32 enter_location(i32) { return 1; }

// TODO(unbuilt): write the location's piles, garrison survivors and dead back to the world arrays.
void leave_location(i32) {}

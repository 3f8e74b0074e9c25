#pragma once
// Where a map object's animation starts: its animation frame and the frame
// of each of its flames. Entering a location and a building's change of
// state both start an object afresh.
#include "shell/types.h"

constexpr i32 flame_type_count = 7;

struct flame_range {
    u8 first;  // frames of `flame_frames`, inclusive
    u8 last;
};

// The frames each flame type cycles through.
extern const flame_range flame_ranges[flame_type_count];

// Gives map object `object` its kind's frame delay, a random animation frame
// when the kind animates, and each of the kind's flames a random frame of its
// range. An object whose kind names no object sprite set is left alone.
void start_map_object_animation(i32 object);

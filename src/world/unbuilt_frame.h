#pragma once
// World-map calls of the frame renderer whose real homes are not written yet.
#include "shell/types.h"

// The location the party is in, 1-99; -1 on the world map.
extern i32 current_location;

// Draws one frame of the world-map screen and runs the travel step.
void world_map_frame(u16* surface);

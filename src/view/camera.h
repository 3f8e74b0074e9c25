#pragma once
// The camera: which part of the location the map area shows.
#include "shell/types.h"

extern i32 view_offset_x, view_offset_y;

void update_view_offsets();
void center_view(i32 x, i32 y);

#pragma once
// Location-view calls of the frame renderer whose real homes are not written yet.
#include "shell/types.h"

// Top screen row of the map area; 0 for the whole run.
extern i32 view_top;

// Composes one frame of the current location into the map area of `surface`.
void draw_location_view(u16* surface);
// The cursor picture code (0-8) for what lies under the pointer; sets `hovered_exit`.
i32 cursor_under_mouse();

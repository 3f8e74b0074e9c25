#include "items/held_item.h"
#include "view/unbuilt_frame.h"

// TODO(unbuilt): defined with the camera.
i32 view_top = 0;

// TODO(unbuilt): draw water, ground, shadows, upright things by depth, the see-through redraw, markers and the band.
void draw_location_view(u16*) {}

// TODO(unbuilt): choose the cursor picture from this frame's hover results and the cell under the pointer.
// Until then the pointer shows what it shows off the map area: its own mode.
i32 cursor_under_mouse() { return cursor_mode; }

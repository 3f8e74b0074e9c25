#include "view/unbuilt_frame.h"

// TODO(unbuilt): defined with the camera.
i32 view_top = 0;

// TODO(unbuilt): draw water, ground, shadows, upright things by depth, the see-through redraw, markers and the band.
void draw_location_view(u16*) {}

// TODO(unbuilt): choose the cursor picture from this frame's hover results and the cell under the pointer.
i32 cursor_under_mouse() { return 0; }

#include "view/camera.h"
#include "view/rubber_band.h"

i32 view_offset_x = 0, view_offset_y = 0;

// TODO(unbuilt): recompute both view offsets from the current view.
void update_view_offsets() {}

// TODO(unbuilt): centre the view on a map point and recompute the view.
void center_view(i32, i32) {}

// TODO(unbuilt): select the units inside the band; 1 when a band selection was made.
i32 finish_rubber_band() { return 0; }

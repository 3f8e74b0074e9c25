#include "view/unbuilt_world.h"

// TODO(unbuilt): the camera's view position, kept up to date by centring and edge scrolling.
i32 view_x = 0;
i32 view_y = 0;
i32 view_cell_col = 0;

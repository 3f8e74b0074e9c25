#include "world/unbuilt_hover.h"

// TODO(unbuilt): defined with the world map, which sets it while drawing the icons.
i32 hovered_location = 0;

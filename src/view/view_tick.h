#pragma once
#include "shell/types.h"

extern i32 night;  // the night flag of the last location-view frame

// Scrolls the view when the pointer stands at a screen edge.
void scroll_view();
// Animates the map objects of the location.
void animate_objects();

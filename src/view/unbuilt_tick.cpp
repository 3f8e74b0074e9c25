#include "view/view_tick.h"

i32 night = 0;

// TODO(unbuilt): scroll the view at the screen edges.
void scroll_view() {}

// TODO(unbuilt): advance the map objects' animations and flames.
void animate_objects() {}

#include "items/held_item.h"
#include "view/unbuilt_frame.h"

// TODO(unbuilt): choose the cursor picture from this frame's hover results and the cell under the pointer.
// Until then the pointer shows what it shows off the map area: its own mode.
i32 cursor_under_mouse() { return cursor_mode; }

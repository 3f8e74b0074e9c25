#include "view/unbuilt_cursor.h"

// TODO(unbuilt): defined with the cursor choice, which sets it every frame.
i32 hovered_exit = 0;

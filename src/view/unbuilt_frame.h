#pragma once
// Location-view calls of the frame renderer whose real homes are not written yet.
#include "shell/types.h"

// The cursor picture code (0-8) for what lies under the pointer; sets `hovered_exit`.
i32 cursor_under_mouse();

#pragma once
// Interface calls of the item screens whose real homes are not written yet.
#include "shell/types.h"

// With the panel backdrop on: clips to the rectangle and tiles the panel
// background picture over it.
void fill_panel_background(i32 x0, i32 y0, i32 x1, i32 y1);

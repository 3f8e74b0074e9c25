#pragma once
// The figure of a character or creature, composed from its layers and drawn.
#include "shell/types.h"

struct unit;

// Draws the unit with its drawing origin at (x, y) of the surface.
void draw_unit(u16* surface, unit* u, i32 x, i32 y);

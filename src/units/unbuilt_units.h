#pragma once
// Calls of the movement and alarm code into the target choice, whose real
// home is not written yet.
#include "shell/types.h"

struct unit;

// Strikes at an adjacent enemy: the unit_id of the enemy attacked, or 0.
i32 unit_engage_adjacent(unit* u);
// The unit's own attack target when it stands hittable in the cell (able, no
// phantom, of another group), else 0. Only for a unit in attack mode.
i32 target_at_cell(unit* u, i32 row, i32 col);

// How far a unit reaches, on either axis, between the sprite positions.
constexpr i32 reach_pixels = 840;
// 1 when the two units are less than reach_pixels apart on both axes.
i32 unit_in_reach(unit* a, unit* b);

#pragma once
// Unit-update calls of the grid geometry and the path search whose real homes
// are not written yet.
#include "shell/types.h"

struct unit;

// How much path searching the units did this tick.
extern i32 ai_work_count;

// Recomputes the unit's sprite position, frame record and size from its
// current action, facing and frame without advancing them.
void unit_anim_refresh(unit* u);

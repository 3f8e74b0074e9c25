#pragma once
// The per-tick life of the units and missiles on the location.
#include "base/types.h"

// One tick of every member of every group on the current location: able
// units think and carry on with their orders' timers, then every member
// plays one tick of its current action.
void units_update();
void missiles_update();

// How many path searches the units ran during the current tick; the update
// starts it at 0.
extern i32 ai_work_count;

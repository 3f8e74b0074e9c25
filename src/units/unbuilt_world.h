#pragma once
// Unit-update state that the path search counts into, whose real home is not
// written yet.
#include "shell/types.h"

// How much path searching the units did this tick.
extern i32 ai_work_count;

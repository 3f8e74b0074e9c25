#pragma once
// Interface calls of the character rules whose real home is not written yet.
#include "shell/types.h"

struct unit;

// Queues the bag strip of this unit; arrow -1 / 1 shows an arrow pressed, 0 none.
void draw_bag_strip(unit* u, i32 arrow);

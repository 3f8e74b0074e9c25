#pragma once
// Script conditions the unit routines use, whose real home is not written yet.
#include "shell/types.h"

// 1 + the bag slot of the hero's first item of type n; 0 when none.
i32 cond_hero_has_item(i32 n);

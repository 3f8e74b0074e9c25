#pragma once
// Potion and special-item effects the item moves call, whose real home is
// not written yet.
#include "shell/types.h"

struct unit;
struct baseobject;

// The unit drinks the potion, or with a target (the item on the mixing
// place) the potion acts on it. 1 when something happened, else 0.
i32 use_potion(unit* u, baseobject* target, baseobject* potion);
// The unit uses the special item, on the target when one is named. 1 when
// something happened, else 0.
i32 use_special_item(unit* u, baseobject* target, baseobject* item);

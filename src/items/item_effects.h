#pragma once
// What potions and special items do when drunk or used, and the clamped
// raises of attributes and skills that they and the script operations share.
#include "shell/types.h"

struct unit;
struct baseobject;

// The unit drinks the potion, or with a target (the item on the mixing
// place) the potion acts on it. 1 when something happened, else 0.
i32 use_potion(unit* u, baseobject* target, baseobject* potion);
// The unit uses the special item, on the target when one is named. 1 when
// something happened, else 0.
i32 use_special_item(unit* u, baseobject* target, baseobject* item);
// Adds delta to a base attribute and its saved copy, each kept within 0..150.
void add_attribute(unit* u, i32 attribute, i32 delta);
// Adds delta to a skill, kept within 0..100.
void add_skill(unit* u, i32 skill, i32 delta);

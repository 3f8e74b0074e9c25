#pragma once
// The three posts of a village that work on their own in every village pass
// of the world update: the healer brews, the smith forges and arms the
// garrison, the commander trains it.
#include "base/types.h"

struct unit;
struct village;

// A post works only while an able unit holds it; the healer and the smith
// also rest while the exchange screen is open.
void village_alchemist(village* v);
void village_smith(village* v);
void village_trainer(village* v);
// Mixes the healer's shelf entry b into entry a and puts the result in
// entry target (an empty one); 1 when both sources held items, else 0 and
// nothing changes.
i32 village_mix_potions(village* v, unit* healer, i32 target, i32 a, i32 b);

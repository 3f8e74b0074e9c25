#pragma once
// The trader restock, done each time the party enters a village's location.
#include "base/types.h"
#include "data/world_records.h"

// New empty jars for the healer, the merchant's gaps filled and the foreign
// goods made anew. Stops where it is when the item table runs full.
void village_restock(village* v);

// One of the two nations other than `nation`, each with chance one half.
i32 other_nation(i32 nation);
// A melee weapon type of the nation, its quality growing with `level`: a
// knife or sword, an axe or a club, one- or two-handed.
i32 random_weapon_type(i32 nation, i32 level);

#pragma once
// The desert clan's raider parties: spawning from their templates, wandering
// the world map and raiding the villages they step on.
#include "base/types.h"

struct group;
struct raider_party;
struct village;

// The parties' step of the world update's first phase.
void raiders_update();
// A wandering party has stepped onto the cell whose icon is `location`:
// when that place has a village, the party raids it (a village siding with
// the clan lets it in without a fight).
void raid_village_at(raider_party& party, i32 location);
// The raid's strength test, exported with its original signature: 0 when the
// raiders win, else the loot for the village's treasury.
extern "C" i32 VELT_village_raiders(group* band, village* v);

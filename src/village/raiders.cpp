#include "village/raiders.h"

// TODO(unbuilt): parties spawn while the clan's bands stand, wander the world map and raid the villages they reach.
void raiders_update() {}

// TODO(unbuilt): the band's strength against the garrison's, with the defence slot and the tax level.
extern "C" i32 VELT_village_raiders(group*, village*) { return 0; }

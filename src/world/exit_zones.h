#pragma once
// The ways out of a location: its exit zones and the road to the world map.
#include "base/types.h"

struct unit;

// Run by the unit code when a unit ends a cell step on an exit cell. The hero,
// or a member reaching the hero's destination, takes the first zone of the
// party's location that holds its cell: to another location, to the world
// map, aboard the ship (while it lies here) or through a locked threshold
// (with the bunch of keys, which it uses up).
void check_exit_zones(unit* u);
// The party leaves the current location for the world map, on foot or, with
// `by_ship` 1, aboard its ship. Nothing while an open exchange screen cannot
// be closed.
void leave_location_to_worldmap(i32 by_ship);

#pragma once
// The toggles of the game screen's panels and of the pause, from the action
// bar and the keys, and the ways out of a location: its exit zones and the
// road to the world map. Each toggle plays the button click and shows its
// action-bar button pressed for a tick.
#include "base/types.h"

struct unit;

// The journal (key Q): opens from the location view and closes back to it;
// nothing over any other panel. A held item stays on the pointer.
void VELT_info();
// The character sheet (key I) of the first selected unit, with its bag
// strip; opens from the location view and closes back to it.
void toggle_character_screen();
// The world map shown over the location (key M), and back. Only inside a
// location: on the road the map stays until the party enters one.
void toggle_world_map();
// The pause (key P).
void toggle_pause();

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

// A party that leaves a location closes its exchange screen as the screen's
// leave button does: a held item goes back, then the rows are written back
// without a deal. 1 when no exchange screen is open (any more); 0 when the
// rows cannot be written back (the reason is shown) and the screen stays.
i32 leave_exchange_screen();

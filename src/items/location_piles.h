#pragma once
// Moving a location's piles between the world and the location: entering
// copies them out of `world_piles`, leaving writes them back. Every item
// stays named by exactly one pile, bag or slot on the way.
#include "base/types.h"

// `world_pile_count` as far as it names records of `world_piles`.
i32 world_piles_in_use();

// Entering `location` afresh: copies its piles (at most 200, respawning
// templates still waiting stay behind), each remembering its world record.
// A pile on the ground marks its cell and is centred on it; a container's
// pile is linked to its holder.
void take_location_piles(i32 location);
// After a game saved inside a location was restored: marks the cells and
// links the holders of its piles again.
void link_location_piles();
// Marks where location pile i lies: the cell of a pile on the ground, else
// the pile mark (index + 1) of the map object, static sprite or interior
// sprite that holds it. A holder that is not on this map is left alone.
void mark_pile_holder(i32 i);

// Leaving a location whose state lasts: each pile goes back over its world
// record; a pile made during the stay takes a free world record (one
// emptied earlier, else a new one below 999), and without one its items are
// freed. The location is left with no piles.
void store_location_piles();
// Leaving a location where nothing lasts: piles made during the stay and
// items dropped into the others are freed; a world record keeps the items
// still lying in its pile and forgets those taken from it.
void discard_location_piles();

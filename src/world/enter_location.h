#pragma once
// Entering a location turns its map file and the world's records into the
// running location: the map and the changes quest states made to it, the
// view limits, the village, the garrison, every group standing there, the
// party at its entry cell, the ship, the piles, the sounds and the music.
// Leaving writes back what must outlast the stay: the garrison's survivors,
// the dead and their belongings, the raiders and the piles.
#include "base/types.h"

// Builds `current_location`; 1 when it stands, 0 when its map file cannot be
// opened or read, the pool cannot make room for its sprite sets, or the map
// has no free cell for a member of the arriving party. With
// `restoring` 1 (a saved game being loaded) saved positions, groups, the
// garrison and the piles stay as they are; the caller marks the cells of the
// player's group and links the piles afterwards.
i32 enter_location(i32 restoring);

// After enter_location failed: stops the program with `message` and the name
// of `current_location`'s map file, unless a stop was already asked for (a
// damaged map or sprite archive names its own file).
void stop_unentered_location(const char* message);

// With an arrival picture shown, the location picture mode: the picture
// (with its hint) stays until a key or a click closes it.
void show_location_picture();

// The SOUNDS.RES music entry of the current location; `hostile` 1 when a
// group hostile to the player stands there.
i32 choose_music(i32 hostile);

// Writes back what location n (the current one) must keep, once per stay: a
// second call before the next entry does nothing.
void leave_location(i32 location);

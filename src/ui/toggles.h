#pragma once
// The toggles of the game screen's panels and of the pause, from the action
// bar and the keys. Each toggle plays the button click and shows its
// action-bar button pressed for a tick.
#include "base/types.h"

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

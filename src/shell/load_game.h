#pragma once
// Loading a saved game from the load list: the slot read and checked, the
// interface of the game being left forgotten, the slot's world made the
// running one and its game screen drawn.
#include "base/types.h"

// Loads slot `slot` and enters the party's location again; 1 when the game
// was loaded. 0 when the slot holds no save, or its file is not a whole,
// sound save (a size other than a slot's, or a record that names what does
// not exist): then nothing of the running game has changed, and
// `load_refusal` says why to the player. 0 also after a fatal stop.
i32 load_game(i32 slot);

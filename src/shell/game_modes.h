#pragma once
// The top-level screens and the state the tick keeps about them.
#include "base/types.h"
#include "data/game_state.h"

// One game tick: the key, the clicks, and the current screen's work.
void game_tick();
// Closes a location's picture; `by_key` 1 when a key closed it.
void close_location_picture(i32 by_key);

#pragma once
// The game clock: the ticks of the game in progress, counted by the game tick
// and read by everything that works on a period (the slow clock, respawns,
// lessons), and saved with the game.
#include "base/types.h"

// 1 at a new game.
extern i32 game_ticks;

// Non-zero while it is night, as the last location-view frame found it
// from the time of day or the location's fixed tint; the rules that keep
// hours read it.
extern i32 night;

#pragma once
// The game clock: the ticks of the game in progress, counted by the game tick
// and read by everything that works on a period (the slow clock, respawns,
// lessons), and saved with the game.
#include "base/types.h"

// 1 at a new game.
extern i32 game_ticks;

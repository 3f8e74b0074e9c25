/*
 * Holds the storage for the game clock's tick count and night flag.
 */
#include "data/game_clock.h"

i32 game_ticks = 0;
i32 night = 0;

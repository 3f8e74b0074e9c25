#include "data/game_clock.h"

i32 game_ticks = 0;

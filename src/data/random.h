#pragma once
// The game's one random generator. Every random decision draws from it, so a
// run is repeatable from its seed.
#include "base/types.h"

extern u32 random_seed;

// seed = seed * 1103515245 + 12345; returns (seed >> 16) & 0x7FFF.
i32 random_next();
// A pick below n: 0 without drawing when n < 2, else random_next() % n.
i32 random_below(i32 n);

// Seeds the generator from the local time of day:
// hour | minute << 8 | second << 16 | hundredths << 24. Returns the seed.
u32 seed_random();

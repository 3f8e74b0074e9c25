/*
 * Keeps the generator's one seed, which every draw steps and which seed_random sets from the
 * clock.
 */
#include "data/random.h"

#include "platform/platform.h"

u32 random_seed = 0;

i32 random_next() {
    random_seed = random_seed * 1103515245u + 12345u;
    // Only bits 16-30 of the seed are returned, so a draw is 0-32767.
    return static_cast<i32>((random_seed >> 16) & 0x7FFF);
}

i32 random_below(i32 n) {
    if (n < 2) return 0;
    return random_next() % n;
}

u32 seed_random() {
    const plat::local_time t = plat::now_local();
    random_seed = static_cast<u32>(t.hour & 0xFF) | static_cast<u32>(t.minute & 0xFF) << 8 |
                  static_cast<u32>(t.second & 0xFF) << 16 | static_cast<u32>(t.hundredths & 0xFF) << 24;
    return random_seed;
}

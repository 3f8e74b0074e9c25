#pragma once
// A location for the unit update's tests and benchmark: the movement world
// (records, cell map, human animations, seeded generator) with groups placed
// on the current location, and a count of the generator's draws.
#include "base/types.h"

struct group;
struct unit;

namespace test_support {

// The location the update's tests play on.
constexpr i16 update_location = 7;

// The movement world, the current location set, the clock between two timer
// ticks, no panel open and nobody speaking.
void reset_update_world();
// Group `index` stands on `location` with `count` members from `units[first]`;
// each member's group index follows.
group* place_group(i32 index, i32 first, i32 count, i16 location = update_location);
// Runs the update `ticks` times, the clock counting one a tick.
void run_update_ticks(i32 ticks);

// How many draws the generator made from seed `before` to seed `after`; -1
// when more than `limit`.
i32 draws_between(u32 before, u32 after, i32 limit = 64);
// The draw a generator at `seed` makes next; the seed moves on.
i32 replay_draw(u32* seed);

// How many cells of the map hold this unit's id.
i32 cells_holding(const unit* u);
// Moves the unit's mark from its cell to another and puts it there.
void move_unit_to(unit* u, i32 row, i32 col);

}  // namespace test_support

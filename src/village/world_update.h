#pragma once
// The slow clock of the world. It works on two ticks of every 16: on the
// first the desert clan's raider parties move and the body clocks of every
// unit standing in a place run (poison, the end of potion effects, the
// watch); nine ticks later every village lives its step (calm or capture,
// income, buildings, its specialists).
#include "base/types.h"

struct village;

// Once per tick of a running game, after the tick was counted.
void world_update();

// The working ticks' passes on their own (the tests and the benchmark run
// them at will): every group's watch and body clocks, and every village.
void body_clock_pass();
void village_pass();

// One village's buildings advance by one pass with `builders` spare fighters
// (0 or fewer: none). True when a construction stage started.
bool building_clock(village& v, i32 builders);
// The income divisor of a village of `level` at `tax_level`.
i32 income_divisor(i32 level, i32 tax_level);
// Coins into the village's treasury, which stays within its 32 bits.
void add_to_treasury(village& v, i64 coins);

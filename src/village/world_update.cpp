#include "village/world_update.h"

#include "data/game_clock.h"
#include "village/raiders.h"

namespace {

constexpr u32 cycle_mask = 15;
// The villages' tick lies nine ticks after the body clocks' in the cycle.
constexpr u32 village_tick_offset = 7;

}  // namespace

void world_update() {
    // The clock's bits are read as unsigned: the count may run through its top.
    const u32 ticks = static_cast<u32>(game_ticks);
    if ((ticks & cycle_mask) == 0) {
        raiders_update();
        body_clock_pass();
    }
    if (((ticks + village_tick_offset) & cycle_mask) == 0) village_pass();
}

/*
 * Sets up a location for units_update on top of the movement world. It places groups of units,
 * runs the update tick by tick, and inspects the seeded generator and the cell map.
 */
#include "support/unit_update_fixture.h"

#include "script/interpreter.h"
#include "shell/game_state.h"
#include "support/animation_fixture.h"
#include "ui/panels.h"
#include "units/animation.h"
#include "units/unit_update.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/locations.h"

namespace test_support {

void reset_update_world() {
    reset_movement_world();
    current_location = update_location;
    game_ticks = 1;
    panel_mode = panel_map;
    speaker = nullptr;
}

group* place_group(i32 index, i32 first, i32 count, i16 location) {
    group* g = &groups[index];
    g->first_unit = static_cast<i16>(first);
    g->count = static_cast<i8>(count);
    g->location_id = location;
    // Members past unit_count are skipped, though the group's count keeps the requested number.
    for (i32 k = 0; k < count && first + k < unit_count; ++k) units[first + k].group_index = static_cast<u8>(index);
    return g;
}

void run_update_ticks(i32 ticks) {
    for (i32 t = 0; t < ticks; ++t) {
        units_update();
        ++game_ticks;
    }
}

i32 replay_draw(u32* seed) {
    *seed = *seed * 1103515245u + 12345u;
    return static_cast<i32>((*seed >> 16) & 0x7FFF);
}

// Steps a copy of before at most limit times: n is 0 when the seeds already match, and -1 comes
// back when after is not reached by then.
i32 draws_between(u32 before, u32 after, i32 limit) {
    for (i32 n = 0; n <= limit; ++n) {
        if (before == after) return n;
        replay_draw(&before);
    }
    return -1;
}

i32 cells_holding(const unit* u) {
    i32 found = 0;
    for (const u32 cell : cell_map)
        if (cell_occupant_id(cell) == unit_id_of(u)) ++found;
    return found;
}

void move_unit_to(unit* u, i32 row, i32 col) {
    // Releases the old cell before row and col change, since the release uses the old coordinates.
    cell_release_occupant(u->row, u->col, unit_id_of(u));
    u->row = static_cast<u8>(row);
    u->col = static_cast<u8>(col);
    cell_add_occupant(row, col, unit_id_of(u));
    unit_sprite_to_cell(u);
}

}  // namespace test_support

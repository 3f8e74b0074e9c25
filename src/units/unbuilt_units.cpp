#include "units/unbuilt_units.h"
#include "units/units.h"
#include "world/cell_map.h"

// TODO(unbuilt): look at the neighbour cells in direction order for an enemy attacking this unit or of the group it fights, and strike at it.
i32 unit_engage_adjacent(unit*) { return 0; }

// TODO(unbuilt): belongs with the target choice; until then it already answers by its one rule.
i32 target_at_cell(unit* u, i32 row, i32 col) {
    if ((u->mode & mode_low_nibble) != unit_mode_attack || !cell_on_grid(row, col)) return 0;
    const i32 id = cell_occupant_id(cell_at(row, col));
    const unit* other = unit_by_id(id);
    if (!other || id != u->target || !unit_is_able(other)) return 0;
    if ((other->flags & unit_flag_phantom) || other->group_index == u->group_index) return 0;
    return id;
}

// TODO(unbuilt): belongs with the target choice; until then it already answers by its one rule.
i32 unit_in_reach(unit* a, unit* b) {
    const i64 dx = static_cast<i64>(a->sprite_x) - b->sprite_x, dy = static_cast<i64>(a->sprite_y) - b->sprite_y;
    return dx > -reach_pixels && dx < reach_pixels && dy > -reach_pixels && dy < reach_pixels ? 1 : 0;
}

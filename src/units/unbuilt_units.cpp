#include "units/combat.h"
#include "units/unbuilt_units.h"
#include "units/units.h"
#include "world/cell_map.h"

// TODO(unbuilt): natural armour + body armour, helmet and off-hand shield values; magic_armour adds or replaces; at least 0.
i32 unit_armor(unit*) { return 0; }

// TODO(unbuilt): weapon or bane value plus strength x 0.04 x health/16 (creatures and the unarmed by their rules); magic_damage adds or replaces.
i32 unit_melee_damage(unit*, i32, i32) { return 0; }

// TODO(unbuilt): weapon skill (creatures 50 + dexterity/4) with the ranged distance term, hit_bonus and magic_hit, limited to 5..95.
i32 unit_hit_chance(unit*, i32, i32) { return 0; }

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

#include "units/unbuilt_update.h"

#include "data/random.h"
#include "items/item_types.h"
#include "items/items.h"
#include "units/combat.h"
#include "units/movement.h"
#include "units/units.h"

// TODO(unbuilt): hold a position, follow the leader, arm and attack when the group is alarmed, wander, pause and patrol.
i32 unit_idle_think(group*, unit*) { return 0; }

// TODO(unbuilt): attack, talk, go and flee by their own rules; until then an order that needs no target choice walks to its destination again, and the others stop.
void unit_replan(unit* u) {
    u->mode &= static_cast<u8>(~mode_replan);
    const i32 order = u->mode & mode_low_nibble;
    if (order == unit_mode_idle) return;
    if (order == unit_mode_attack || order == unit_mode_talk || order == unit_mode_flee) {
        unit_stop(u);
        return;
    }
    unit_move_to(u, u->dest_row, u->dest_col, order);
}

// TODO(unbuilt): the nearest able enemy of a group the unit's group attacks, in reach and of at most twice its level.
i32 unit_find_enemy(group*, unit*) { return 0; }

// TODO(unbuilt): follow a target that moved, start conversations, loot, open piles, arrive at training and patrol points, leave by exit zones; until then a used-up path stops the unit at its destination and is searched again elsewhere.
i32 unit_path_step(unit* u) {
    if (u->path[0] != path_end) return 0;
    if (u->row == u->dest_row && u->col == u->dest_col) unit_stop(u);
    else unit_move_to(u, u->dest_row, u->dest_col, u->mode & mode_low_nibble);
    return 1;
}

// TODO(unbuilt): a person whose hail flag is set calls the hero standing near it.
i32 unit_hail_hero(unit*) { return 0; }

// TODO(unbuilt): take the next stack from the bag (same type and poison first, then one that fits the weapon); until then the spent stack only goes.
void unit_reload_ammo(unit* u) {
    if (baseobject* spent = item_at(u->ammo)) free_item(spent);
    u->ammo = 0;
}

// TODO(unbuilt): drink healing balm from the bag while health is below the threshold the flags set.
void unit_drink_potions(unit*) {}

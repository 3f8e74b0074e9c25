#include "units/movement.h"
#include "units/unbuilt_orders.h"
#include "units/units.h"

// TODO(unbuilt): start the action's animation with its sound and timing and, for a movement action, the first step of the path.
void unit_set_action(unit* u, i32 action) {
    u->action = static_cast<i8>(action);
    u->frame = 0;
}

// TODO(unbuilt): store destination and mode, search the path and start the walk or run; 1 when a walk started.
i32 unit_move_to(unit* u, i32 row, i32 col, i32 mode) {
    u->dest_row = static_cast<u8>(row);
    u->dest_col = static_cast<u8>(col);
    u->mode = static_cast<u8>(mode | (u->mode & 0xF0));
    u->path[1] = path_end;
    return 0;
}

// TODO(unbuilt): the group of the able hostile unit nearest to the group's centre (for the player's group: within 40 rows and 16 columns of the hero).
group* ai_find_nearest_enemy_group(group*) { return nullptr; }

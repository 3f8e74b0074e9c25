// The unit update: every tick, every member of every group standing on the
// current location thinks (when it is able) and plays one tick of its action.
// Units are updated strictly in array order, so a unit updated earlier in a
// tick sees the later units as they were after the previous tick.
#include "units/unit_update.h"

#include "data/game_clock.h"
#include "units/unit_update_actions.h"
#include "units/units.h"
#include "world/geometry.h"
#include "world/locations.h"

i32 ai_work_count = 0;

namespace {

void play_action(group* g, unit* u) {
    switch (u->action) {
    case action_stand:
    case action_fidget:
    case action_stand_sheathed:
    case action_fidget_sheathed: update_standing(g, u); break;
    case action_walk:
    case action_run:
    case action_walk_sheathed:
    case action_run_sheathed: update_walking(g, u); break;
    case action_hurt: update_hurt(u); break;
    case action_dying:
    case action_dying_second:
    case action_dying_third: update_dying(u); break;
    case action_shoot_bow:
        if (unit_is_creature(u)) update_rising(u);
        else update_shooting(u);
        break;
    case action_shoot_crossbow:
        if (!unit_is_creature(u)) update_shooting(u);
        break;
    case action_blow:
    case action_two_handed_blow:
    case action_double_blow: update_blow(u); break;
    case action_parry: update_parry(u); break;
    default: break;  // the dead lie still
    }
}

}  // namespace

bool faces_or_turns(unit* u, i32 dir) {
    if (u->facing == dir) return true;
    turn_towards(u, dir);
    return false;
}

void units_update() {
    ai_work_count = 0;
    for (group& g : groups) {
        if (g.location_id != current_location) continue;
        for (i32 k = 0; k < group_member_count(&g); ++k) {
            unit* u = group_member(&g, k);
            if (unit_is_able(u)) update_thinking(&g, u);
            play_action(&g, u);
        }
    }
}

// Being hurt and dying: a skeleton's revival, the dead leaving the cell map
// (and the hero's party), and the bodies that stay lying.
#include "data/interface_events.h"
#include "items/item_effects.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/unit_update_actions.h"
#include "units/units.h"
#include "world/cell_map.h"

namespace {

// What the hero's charisma loses for every member of the party who dies.
constexpr i32 party_death_charisma = -20;

// A skeleton with revivals left gets up again at full health and fights on.
bool revives(unit* u) {
    if (u->kind != 'L' || u->weapon_choice <= 0) return false;
    u->health = health_full;
    u->mode = unit_mode_attack;
    --u->weapon_choice;
    unit_set_action(u, action_rise);
    unit_anim_step(u);
    return true;
}

// The unit is dead: it leaves the cell map, and a member of the hero's party
// leaves the selection and costs the hero charisma. Its cell is cleared only
// while it still holds the unit's own id: a body removed at its death (which
// leaves no body) gave up its cell then, and another unit may stand there now.
void becomes_dead(unit* u) {
    u->mode = 0;
    u->kind |= kind_removed;
    cell_release_occupant(u->row, u->col, unit_id_of(u));
    if (!unit_in_player_group(u)) return;
    add_attribute(hero, attr_charisma, party_death_charisma);
    post_member_left_selection(u);
    post_side_panel_changed();
}

i32 lying_action(i32 dying) {
    if (dying == action_dying_second) return action_dead_second;
    if (dying == action_dying_third) return action_dead_third;
    return action_dead;
}

}  // namespace

void update_hurt(unit* u) {
    if (unit_anim_step(u)) return;
    if (order_of(u) == unit_mode_attack) u->mode |= mode_replan;
    else unit_stop(u);
}

void update_dying(unit* u) {
    // The death takes effect at the second-to-last frame. A dying animation
    // shorter than two frames takes it at once, and only once: such a
    // creature keeps its one frame on screen, dying, every later tick.
    const bool second_to_last = u->frame == u->frame_count - 2;
    const bool short_animation = u->frame_count < 2 && !(u->kind & kind_removed);
    if (second_to_last || short_animation) {
        if (revives(u)) return;
        becomes_dead(u);
    }
    if (unit_anim_step(u)) return;
    if (!unit_is_creature(u)) unit_set_action(u, lying_action(u->action));
}

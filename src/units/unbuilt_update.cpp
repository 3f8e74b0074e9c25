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

// TODO(unbuilt): the group takes up the attacker's factions and is alarmed against its group; its idle members stop to think again.
void group_alarm(group*, i32) {}

namespace {

// The frame at which a creature's blow hits, by its sprite set.
constexpr i32 creature_hit_frame_count = 32;
constexpr u8 creature_hit_frames[creature_hit_frame_count] = {
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 8, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
};
constexpr i32 hand_main = 0, hand_off = 4, no_hit = -1;

}  // namespace

// TODO(unbuilt): belongs with the combat rules; until then it already answers by its one rule.
i32 unit_hit_frame(unit* u) {
    if (unit_is_creature(u)) {
        if (u->body_type < 0 || u->body_type >= creature_hit_frame_count) return no_hit;
        return u->frame == creature_hit_frames[u->body_type] ? hand_main : no_hit;
    }
    if (u->action == action_double_blow) {
        const i32 packed = static_cast<u8>(action_step_table[action_double_blow]);
        if (u->frame == ((packed >> 4) & 7)) return hand_main;
        return u->frame == (packed & 15) ? hand_off : no_hit;
    }
    return u->frame == -action_step(u->action) ? hand_main : no_hit;
}

// TODO(unbuilt): belongs with the combat rules; until then it already answers by its one rule.
i32 unit_attack_roll(unit* target, unit* attacker, i32 hand) {
    const i32 roll = random_next() % 101;
    if (unit_hit_chance(attacker, 0, hand) < roll) return 0;
    return unit_melee_damage(attacker, target->kind, hand);
}

// TODO(unbuilt): dodge and parry face to face, difficulty, the deadly strike, health lost through armour, wear and poison.
i32 unit_take_melee_hit(unit*, unit*, i32, i32) { return -2; }

// TODO(unbuilt): the miss sound, or the hit sound by the weapon and the target's shield or armour, at the target's cell.
void unit_hit_sound(unit*, unit*, i32, i32, i32) {}

// TODO(unbuilt): attributes, weapon skills and armour weighed into one number.
i32 unit_strength_rating(unit*) { return 0; }

// TODO(unbuilt): create the missile record and wear the ranged weapon; until then it answers by its refusal rule and nothing flies.
i32 unit_launch_missile(unit* u) {
    if (u->kind == 'S' || u->kind == 'X') return 1;
    return item_at(u->equipment[slot_ranged]) && u->ammo != 0 ? 1 : 0;
}

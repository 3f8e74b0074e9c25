// Fighting: a human's shot with its launch frame and ammunition, a dormant
// creature rising, melee blows with their delay, the creatures whose attack
// is a shot, the chase of a target that stepped away, the alarm and the hit,
// and the parry stance.
#include "data/interface_events.h"
#include "items/items.h"
#include "sound/sound_output.h"
#include "units/alarm.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/missiles.h"
#include "units/movement.h"
#include "units/routines.h"
#include "units/thinking.h"
#include "units/unit_update_actions.h"
#include "units/units.h"
#include "world/geometry.h"

namespace {

// A human's missile leaves this many frames before the end of the shot; a
// creature's at this frame of its attack.
constexpr i32 shot_frames_from_end = 6;
constexpr i32 creature_shot_frame = 8;
// The frame of a blow at which the victim's group is alarmed.
constexpr i32 alarm_frame = 2;
constexpr i32 hand_main = 0, hand_off = 4;
// The rising sound of each creature letter: 41 + 6 x (letter - 62).
constexpr i32 rising_sound_base = 41, rising_sound_step = 6, rising_letter_base = 62;

bool shoots_in_melee(const unit* u) { return u->kind == 'S' || u->kind == 'X'; }

bool is_blow(i32 action) {
    return action == action_blow || action == action_two_handed_blow || action == action_double_blow;
}

// Turns toward the destination cell on the first frame of a shot; true once
// it faces it (or the shot is already under way).
bool aims_at_destination(unit* u) {
    if (u->frame != 0) return true;
    return faces_or_turns(u, direction_to(u->dest_row, u->dest_col, u->row, u->col));
}

// A missile left: one piece fewer in the stack, and a spent stack is
// replaced. A stack that claims no pieces counts as spent rather than
// wrapping around to an endless one.
void use_one_piece(unit* u) {
    baseobject* stack = item_at(u->ammo);
    if (!stack) return;
    const u32 left = item_count_of(stack);
    set_item_count(stack, left > 0 ? left - 1 : 0);
    if (left <= 1) unit_reload_ammo(u);
}

// The blow's delay runs before the animation goes on. A delay below 0 (the
// walk of a creature faster than a cell a tick leaves one) counts as run out,
// rather than counting down through the whole byte.
bool delay_runs(unit* u) {
    if (u->step_time <= 0) return false;
    --u->step_time;
    return true;
}

// True while the target still stands, hittable, at the destination. A target
// that stepped away is chased unless the unit holds its position; one that
// cannot be fought any more ends the fight.
bool target_in_place(unit* u) {
    if (target_at_cell(u, u->dest_row, u->dest_col) != 0) return true;
    const unit* target = unit_by_id(u->target);
    if (target && unit_is_able(target) && !(u->flags & unit_flag_hold_position))
        unit_move_to(u, target->row, target->col, u->mode);
    else
        unit_stop(u);
    return false;
}

bool faces_destination(unit* u) {
    return faces_or_turns(u, neighbour_direction(u->dest_row, u->dest_col, u->row, u->col));
}

// The creatures 'S' and 'X' attack with a missile.
void creature_shot(unit* u) {
    if (!aims_at_destination(u)) return;
    if (u->frame == creature_shot_frame) unit_launch_missile(u);
    if (!unit_anim_step(u)) unit_stop(u);
}

void strike(unit* u) {
    if (!target_in_place(u) || !faces_destination(u)) return;
    unit* target = unit_by_id(u->target);
    if (u->frame == alarm_frame) {
        if (group* victims = group_of(target)) group_alarm(victims, u->group_index);
    }
    if (!unit_anim_step(u)) unit_start_blow(u);
    // A blow that ended has just started the next, which may be the parry
    // stance: that strikes nothing, whatever its frame.
    if (!is_blow(u->action)) return;
    const i32 hand = unit_hit_frame(u);
    if (hand != hand_main && hand != hand_off) return;
    if (!target || !unit_is_able(target)) {
        unit_stop(u);
        return;
    }
    const i32 damage = unit_attack_roll(target, u, hand);
    if (damage != 0) melee_hit_outcome(u, target, damage, unit_take_melee_hit(target, u, damage, hand), hand);
}

}  // namespace

void update_shooting(unit* u) {
    if (!aims_at_destination(u)) return;
    if (u->frame == u->frame_count - shot_frames_from_end && unit_launch_missile(u)) use_one_piece(u);
    if (unit_anim_step(u)) return;
    if (unit_engage_adjacent(u)) return;
    if (u->target == 0) unit_stop(u);
    else u->mode = order_attack;
}

void update_rising(unit* u) {
    if (u->frame == 0) return;  // dormant
    if (u->frame == 1) {
        const sound_id sound = rising_sound_base + rising_sound_step * (u->kind - rising_letter_base);
        play_sound(sound, sound_volume(u->row, u->col), sound_pan(u->row, u->col), 0);
    }
    if (!unit_anim_step(u)) unit_stop(u);
}

void update_blow(unit* u) {
    if (delay_runs(u)) return;
    if (u->target == 0) {
        if (!unit_anim_step(u)) unit_stand(u);
    } else if (shoots_in_melee(u)) {
        creature_shot(u);
    } else {
        strike(u);
    }
}

void update_parry(unit* u) {
    if (delay_runs(u)) return;
    if (!target_in_place(u) || !faces_destination(u)) return;
    if (!unit_anim_step(u)) unit_start_blow(u);
}

void melee_hit_outcome(unit* attacker, unit* victim, i32 damage, i32 result, i32 hand) {
    if (result == 1) {
        const i32 rating = unit_strength_rating(victim);
        unit_die(victim);
        unit_gain_experience(attacker, rating / 4);
        reputation_for_kill(attacker, victim);
        return;
    }
    if (!unit_is_creature(attacker) && attacker->action != action_two_handed_blow)
        unit_hit_sound(victim, attacker, damage, result, hand);
    if (result == 0) unit_set_action(victim, action_hurt);
    if (unit_in_player_group(victim)) post_member_changed(victim);
    if (attacker->kind == 'I') {
        // This creature gives up after a blow that did not kill.
        attacker->target = 0;
        attacker->mode = order_flee;
    }
    unit_drink_potions(victim);
}

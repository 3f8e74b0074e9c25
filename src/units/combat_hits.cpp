// A blow from the roll to its sound: hit or miss, dodge and parry, the
// difficulty setting, the deadly strike, the health a hit takes through
// armour, poison, the wear of armour and weapon, and a kill's reward. The
// health, poison and armour part is shared with missiles.
#include <cstdint>
#include <initializer_list>

#include "data/game_state.h"
#include "data/random.h"
#include "data/settings.h"
#include "items/item_types.h"
#include "items/items.h"
#include "sound/sound_output.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/geometry.h"

namespace {

constexpr i32 difficulty_easy = 2;
constexpr i32 difficulty_normal = 1;
// A loss below three points of health is a light hurt: no hurt animation.
constexpr i64 light_hurt_below = 48;

i32 clamp_i32(i64 v) { return static_cast<i32>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v)); }

bool facing_each_other(const unit* a, const unit* b) {
    const i32 own = a->facing, theirs = b->facing;
    return own >= 0 && own < 8 && theirs >= 0 && theirs < 8 && face_to_face_table[own][theirs] != 0;
}

// Only a blow from the front can be dodged, or parried from the parry
// stance.
bool avoids_blow(unit* target, const unit* attacker) {
    if (!facing_each_other(target, attacker)) return false;
    if (random_below(101) <= target->attributes[attr_dexterity] / 2) return true;
    return target->action == action_parry && random_below(101) < unit_weapon_skill(target, slot_main_hand);
}

// A skill of s gives a kill outright in s/10 + 1 of 100 blows.
bool deadly_strike(const unit* attacker) {
    const i32 skill = attacker->skills[skill_deadly_strike];
    return skill > 0 && random_below(100) <= skill / 10;
}

// Health lost, in sixteenths: ((0.3 d + max(0, 0.7 d - armour)) / endurance
// + 1) x 16, worked in tenths.
i64 health_loss(i64 damage, i64 armour, i64 endurance) {
    const i64 through = 7 * damage - 10 * armour;
    const i64 tenths = 3 * damage + (through > 0 ? through : 0);
    const i64 per = 10 * (endurance > 0 ? endurance : 1);
    return 16 * (tenths + per) / per;
}

// Each armour piece (not a weapon in the off hand) wears by min(damage /
// armour, 1) x its value x 0.001.
void wear_armour(unit* target, i32 damage, i32 armour) {
    float share = 1.0f;
    if (armour != 0) share = static_cast<float>(damage) / static_cast<float>(armour);
    if (share > 1.0f) share = 1.0f;
    for (const i32 slot : {slot_body_armour, slot_helmet, slot_off_hand}) {
        const baseobject* piece = equipped_item(target, slot);
        if (!piece || piece->category == category_melee) continue;
        wear_equipment(target, slot, share * static_cast<float>(item_type_row(piece->type).value) * 0.001f);
    }
}

// The striking weapon spends a poison dose and wears by damage x 0.00005.
void wear_weapon(unit* attacker, i32 hand, i32 damage) {
    baseobject* weapon = equipped_item(attacker, hand);
    if (!weapon) return;
    if (weapon->poison > 0) --weapon->poison;
    wear_equipment(attacker, hand, static_cast<float>(damage) * 0.00005f);
}

void add_pending_poison(unit* target) {
    const i64 level = static_cast<i64>(target->poison_level) + pending_poison;
    target->poison_level = static_cast<u16>(level < 0 ? 0 : (level > UINT16_MAX ? UINT16_MAX : level));
}

i32 blow_sound(unit* target, unit* attacker, i32 damage, i32 result, i32 hand) {
    if (damage == 0 || result == hit_avoided) return sound_blow_missed;
    const baseobject* weapon = equipped_item(attacker, hand);
    const u8 form = weapon ? item_type_row(weapon->type).form : form_none;
    i32 id = sound_blow_other;
    if (form == form_none) id = sound_blow_unarmed;
    else if (form == form_sword) id = sound_blow_sword;
    else if (form == form_axe) id = sound_blow_axe;
    if (unit_is_creature(target)) return id;
    const baseobject* off_hand = equipped_item(target, slot_off_hand);
    if (off_hand && off_hand->category == category_shield) return id + 2;
    return equipped_item(target, slot_body_armour) ? id + 1 : id;
}

}  // namespace

i32 damage_taken_by_player(i32 damage) {
    if (difficulty == difficulty_easy) return damage - damage / 2;
    if (difficulty == difficulty_normal) return damage - damage / 4;
    return damage;
}

i32 damage_dealt_by_player(i32 damage) {
    if (difficulty == difficulty_easy) return clamp_i32(static_cast<i64>(damage) + damage / 2);
    if (difficulty == difficulty_normal) return clamp_i32(static_cast<i64>(damage) + damage / 4);
    return damage;
}

i32 unit_attack_roll(unit* target, unit* attacker, i32 hand) {
    const i32 roll = random_below(101);
    if (unit_hit_chance(attacker, 0, hand) < roll) return 0;
    return unit_melee_damage(attacker, target->kind, hand);
}

i32 unit_take_melee_hit(unit* target, unit* attacker, i32 damage, i32 hand) {
    if (debug_mode && target == hero) return hit_avoided;
    if (avoids_blow(target, attacker)) return hit_avoided;
    if (unit_in_player_group(target)) damage = damage_taken_by_player(damage);
    else if (unit_in_player_group(attacker)) damage = damage_dealt_by_player(damage);
    // Death outright: no armour wears and no weapon.
    if (deadly_strike(attacker)) return hit_killed;
    const i32 result = unit_take_damage(target, damage);
    wear_weapon(attacker, hand, damage);
    return result;
}

i32 unit_take_damage(unit* target, i32 damage) {
    const i32 armour = unit_armor(target);
    const i64 loss = health_loss(damage, armour, target->attributes[attr_endurance]);
    i32 result = hit_killed;
    if (target->health > loss) {
        target->health = static_cast<i16>(target->health - loss);
        unit_recalc_stats(target);
        result = loss < light_hurt_below ? hit_light : hit_hurt;
    }
    add_pending_poison(target);
    wear_armour(target, damage, armour);
    return result;
}

void wear_equipment(unit* u, i32 slot, float loss) {
    baseobject* item = equipped_item(u, slot);
    if (!item) return;
    const float condition = item_condition(item) - loss;
    set_item_condition(item, condition);
    if (condition > 0.0f) return;
    free_item(item);
    u->equipment[slot] = 0;
}

void unit_hit_sound(unit* target, unit* attacker, i32 damage, i32 result, i32 hand) {
    const i32 id = blow_sound(target, attacker, damage, result, hand);
    play_sound(id, sound_volume(target->row, target->col), sound_pan(target->row, target->col), 0);
}

void unit_slain_by(unit* victim, unit* killer) {
    const i32 rating = unit_strength_rating(victim);
    unit_die(victim);
    unit_gain_experience(killer, rating / 4);
    reputation_for_kill(killer, victim);
}

// The figures of a fighter: hit frames, weapon skills, the chance to hit,
// damage, armour and the strength rating.
//
// The fractional factors of these rules are exact fractions (0.04 x 0.0625 is
// 1/400, the rating's weights are tenths), so they are worked out in integers
// and truncated once: a strength of 29 at full health strikes 116, as
// strength x 4 promises, where floating point would land a hair below it.
#include <cstdint>

#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"

const u8 creature_hit_frames[creature_hit_frame_count] = {
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 8, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
};

i32 pending_poison = 0;

namespace {

constexpr i32 hit_chance_min = 5;
constexpr i32 hit_chance_max = 95;
constexpr u8 weapon_choice_melee = 0;
constexpr u8 weapon_choice_ranged = 1;

i32 clamp_i32(i64 v, i64 low, i64 high) { return static_cast<i32>(v < low ? low : (v > high ? high : v)); }

i64 with_magic(i64 own, i32 magic, bool adds) {
    if (magic == 0) return own;
    return adds ? own + magic : magic;
}

i32 type_value(const baseobject* item) { return item ? item_type_row(item->type).value : 0; }

i32 effective(const unit* u, i32 a) { return u->attributes[a]; }

// What the arm adds to a blow: strength x 0.04 (bare hands 0.02) x health
// in sixteenths x 0.0625.
constexpr i64 armed_divisor = 400;
constexpr i64 unarmed_divisor = 800;
i64 strength_damage(const unit* u, i64 divisor) {
    return static_cast<i64>(effective(u, attr_strength)) * u->health / divisor;
}

// The melee skill a weapon is fought with: by form (none, one- or
// two-handed) and by family, the kind's ground sprite.
i32 melee_skill_of(const baseobject* weapon) {
    if (!weapon) return skill_unarmed;
    const item_type& kind = item_type_row(weapon->type);
    if (kind.form == form_none) return skill_unarmed;
    const bool two_handed = kind.form >= form_two_handed_from;
    if (kind.ground_sprite == family_sword) return two_handed ? skill_two_handed_sword : skill_sword;
    if (kind.ground_sprite == family_axe) return two_handed ? skill_two_handed_axe : skill_axe;
    return two_handed ? skill_two_handed_club : skill_club;
}

// The ranged skill less distance x 0.3 / range. A weapon whose kind reaches
// no distance at all has nothing to aim with: 0 before bonuses.
i64 ranged_chance(unit* u, const baseobject* weapon, i32 distance) {
    const i64 range = item_type_row(weapon->type).range;
    if (range == 0) return 0;
    const i64 skill = unit_weapon_skill(u, slot_ranged);
    return (10 * range * skill - 3 * static_cast<i64>(distance)) / (10 * range);
}

// The weapon's own damage, or its bane's against the creature it is made
// for.
i64 weapon_base_damage(const baseobject* weapon, i32 victim_kind) {
    const bane_entry* bane = weapon->bane >= 0 ? bane_row(weapon->bane) : nullptr;
    if (bane && bane->letter == victim_kind) return bane->damage;
    return type_value(weapon);
}

}  // namespace

baseobject* equipped_item(unit* u, i32 slot) {
    if (slot < 0 || slot >= equipment_slot_count) return nullptr;
    baseobject* item = item_at(u->equipment[slot]);
    return item && !item_is_free(item) ? item : nullptr;
}

i32 unit_hit_frame(unit* u) {
    if (unit_is_creature(u)) {
        if (u->body_type < 0 || u->body_type >= creature_hit_frame_count) return hit_frame_none;
        return u->frame == creature_hit_frames[u->body_type] ? hit_frame_main_hand : hit_frame_none;
    }
    if (u->action == action_double_blow) {
        const u8 packed = static_cast<u8>(action_step_table[action_double_blow]);
        if (u->frame == ((packed >> 4) & 7)) return hit_frame_main_hand;
        if (u->frame == (packed & 15)) return hit_frame_off_hand;
        return hit_frame_none;
    }
    // A blow's entry is minus its hit frame; an action whose entry is 0
    // answers at its frame 0 (the update asks only during blows).
    return u->frame == -action_step(u->action) ? hit_frame_main_hand : hit_frame_none;
}

i32 unit_weapon_skill(unit* u, i32 hand) {
    if (hand == slot_ranged) {
        const baseobject* weapon = equipped_item(u, slot_ranged);
        const bool crossbow = weapon && item_type_row(weapon->type).form == form_crossbow;
        return u->skills[crossbow ? skill_crossbow : skill_bow];
    }
    if (hand == slot_main_hand) return u->skills[melee_skill_of(equipped_item(u, slot_main_hand))];
    const i32 skill = u->skills[melee_skill_of(equipped_item(u, slot_off_hand))];
    return skill * u->skills[skill_two_weapons] / 100;
}

i32 unit_hit_chance(unit* u, i32 distance, i32 hand) {
    unit_recalc_stats(u);
    if (unit_is_creature(u)) return 50 + effective(u, attr_dexterity) / 4;
    const baseobject* ranged = equipped_item(u, slot_ranged);
    i64 chance = 0;
    if (u->weapon_choice == weapon_choice_ranged && ranged && distance > 0)
        chance = ranged_chance(u, ranged, distance);
    else
        chance = unit_weapon_skill(u, hand);
    if (u->effect_timer != 0) chance += u->hit_bonus;
    chance = with_magic(chance, u->magic_hit, (u->magic_add_flags & magic_adds_hit) != 0);
    return clamp_i32(chance, hit_chance_min, hit_chance_max);
}

i32 unit_melee_damage(unit* u, i32 victim_kind, i32 hand) {
    unit_recalc_stats(u);
    i64 damage = 0;
    if (unit_is_creature(u)) {
        pending_poison = u->creature_poison;
        damage = strength_damage(u, armed_divisor);
    } else if (const baseobject* weapon = equipped_item(u, hand)) {
        pending_poison = weapon->poison;
        damage = weapon_base_damage(weapon, victim_kind) + strength_damage(u, armed_divisor);
    } else {
        pending_poison = 0;
        damage = strength_damage(u, unarmed_divisor);
    }
    damage = with_magic(damage, u->magic_damage, (u->magic_add_flags & magic_adds_damage) != 0);
    return clamp_i32(damage, 0, INT32_MAX);
}

i32 unit_armor(unit* u) {
    unit_recalc_stats(u);
    i64 armour = u->natural_armour;
    armour += type_value(equipped_item(u, slot_body_armour));
    armour += type_value(equipped_item(u, slot_helmet));
    const baseobject* off_hand = equipped_item(u, slot_off_hand);
    if (off_hand && off_hand->category == category_shield) armour += type_value(off_hand);
    armour = with_magic(armour, u->magic_armour, (u->magic_add_flags & magic_adds_armour) != 0);
    return clamp_i32(armour, 0, INT32_MAX);
}

i32 unit_ranged_damage(unit* u) {
    unit_recalc_stats(u);
    const baseobject* ammunition = item_at(u->ammo);
    if (ammunition && item_is_free(ammunition)) ammunition = nullptr;
    i64 damage = static_cast<i64>(type_value(equipped_item(u, slot_ranged))) * type_value(ammunition);
    damage = with_magic(damage, u->magic_damage, (u->magic_add_flags & magic_adds_damage) != 0);
    return clamp_i32(damage, 0, INT32_MAX);
}

// Worked in tenths: dexterity 0.2, strength and endurance 0.3, the melee
// skill 1.2, the ranged skill 1.8, armour 0.1, a chosen melee weapon 0.2.
i32 unit_strength_rating(unit* u) {
    unit_recalc_stats(u);
    i64 tenths = 2 * static_cast<i64>(effective(u, attr_dexterity)) + 3 * effective(u, attr_strength) +
                 3 * effective(u, attr_endurance) + unit_armor(u);
    if (!unit_is_creature(u)) {
        tenths += 12 * static_cast<i64>(unit_weapon_skill(u, slot_main_hand)) +
                  18 * static_cast<i64>(unit_weapon_skill(u, slot_ranged));
        const baseobject* weapon = equipped_item(u, slot_main_hand);
        if (u->weapon_choice == weapon_choice_melee && weapon) tenths += 2 * static_cast<i64>(type_value(weapon));
    }
    return clamp_i32(tenths / 10, INT32_MIN, INT32_MAX);
}

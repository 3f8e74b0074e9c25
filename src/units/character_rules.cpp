/*
 * Rebuilds a unit's effective statistics from the magic of its equipped and worn items and its
 * innate magic, collected in the shared stat_modifiers table. That table must be reset and filled
 * before health, attributes and magic fields are read from it. The file also computes carried
 * weight against carrying capacity, which sets the speed bonus, and it prices items. Trade prices
 * scale that value by the trade-skill difference between the hero and the current speaker.
 * Identifying a unit's items trains the hero's identification skill.
 */
#include "units/character_rules.h"

#include <cmath>
#include <cstdint>

#include "items/exchange.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "script/interpreter.h"
#include "units/units.h"

// The table is shared across calls: unit_recalc_stats resets it and then fills it. Codes are
// 1-based, so code 1 is value[0].
stat_modifier_set stat_modifiers = {};

namespace {

constexpr i32 u8_max = 255;

// Widened to i64 so that sums of item values cannot overflow before clamping.
i32 clamp_i32(i64 v, i64 low, i64 high) { return static_cast<i32>(v < low ? low : (v > high ? high : v)); }

i32 saturate_i32(i64 v) { return clamp_i32(v, INT32_MIN, INT32_MAX); }

// Truncates toward zero; a value read from a file that is no number at all
// counts as 0, and one beyond the i32 range as its end.
i32 truncate_to_i32(double v) {
    // NaN counts as 0, and values beyond the i32 range become its nearest end.
    if (std::isnan(v)) return 0;
    if (v <= INT32_MIN) return INT32_MIN;
    if (v >= INT32_MAX) return INT32_MAX;
    return static_cast<i32>(std::trunc(v));
}

i32 modifier(i32 code) { return stat_modifiers.value[code - 1]; }
bool modifier_adds(i32 code) { return stat_modifiers.add[code - 1] != 0; }

// An item's own magic and enchantment levels, when it is identified.
void apply_item_magic(const baseobject* item) {
    if (!item || !item_is_identified(item)) return;
    if (item->magic >= 0) apply_magic_entry(item->magic);
    for (i32 field = 0; field < enchant_field_count; ++field) {
        // A field at level 0 contributes nothing.
        const i32 level = enchant_level(item->enchant_levels, field);
        if (level == 0) continue;
        const magic_entry* row = magic_row(enchant_row(field, level));
        // Only the first effect's value is added, and the field leaves the stat's add-or-set
        // choice as it is.
        stat_modifiers.value[enchant_stat(field) - 1] += row->effects[0].value;
    }
}

// A health effect heals (adds) or fixes (sets) health at every rebuild.
void apply_health_modifier(unit* u) {
    // Health modifiers count in sixteenths. For example, 5 adds 80 health in add mode, or sets
    // health to 80 in set mode.
    const i64 h = static_cast<i64>(modifier(stat_health)) * 16;
    if (h == 0) return;
    const i64 health = modifier_adds(stat_health) ? u->health + h : h;
    u->health = static_cast<i16>(clamp_i32(health, INT16_MIN, health_full));
}

// Effective attributes stay within the byte that holds them: never below 0,
// never above 255, and endurance at least 1 (it divides).
void apply_attribute_modifiers(unit* u) {
    for (i32 a = 0; a < attribute_count; ++a) {
        const i32 code = a + 1;
        const i32 base = u->base_attributes[a];
        i64 value = base;
        // A modifier of 0 leaves the base even in set mode. For example, with base 40, adding 10
        // gives 50 and setting 10 gives 10.
        if (modifier(code) != 0) value = modifier_adds(code) ? base + modifier(code) : modifier(code);
        i32 effective = clamp_i32(value, 0, u8_max);
        if (a == attr_endurance && effective == 0) effective = 1;
        u->attributes[a] = static_cast<u8>(effective);
    }
}

void store_magic_fields(unit* u) {
    // Each value is clamped to the width of the field that stores it.
    u->magic_armour = static_cast<i16>(clamp_i32(modifier(stat_armour), INT16_MIN, INT16_MAX));
    u->magic_damage = static_cast<i16>(clamp_i32(modifier(stat_damage), INT16_MIN, INT16_MAX));
    u->magic_hit = static_cast<i8>(clamp_i32(modifier(stat_hit_chance), INT8_MIN, INT8_MAX));
    u->magic_add_flags = static_cast<u8>((modifier_adds(stat_armour) ? magic_adds_armour : 0) |
                                         (modifier_adds(stat_damage) ? magic_adds_damage : 0) |
                                         (modifier_adds(stat_hit_chance) ? magic_adds_hit : 0));
}

i64 stack_weight(const baseobject* item) {
    // A stack weighs its type's weight times its count, computed in i64 to avoid overflow.
    return static_cast<i64>(item_type_row(item->type).weight) * item_count_of(item);
}

// An equipped or worn item counts its type's weight once, whatever its count.
i64 type_weight(u16 index) {
    const baseobject* item = item_at(index);
    return item ? item_type_row(item->type).weight : 0;
}

}  // namespace

void reset_stat_modifiers() {
    for (i32 k = 0; k < stat_modifier_count; ++k) {
        stat_modifiers.value[k] = 0;
        stat_modifiers.add[k] = 1;
    }
}

void unit_recalc_stats(unit* u) {
    // The order matters: reset first, then items and innate magic, then the fields are derived
    // from the totals.
    reset_stat_modifiers();
    for (i32 slot = 0; slot < equipment_slot_count; ++slot) apply_item_magic(item_at(u->equipment[slot]));
    for (i32 slot = 0; slot < worn_slot_count; ++slot) apply_item_magic(item_at(u->worn[slot]));
    if (u->innate_magic != 0) apply_magic_entry(u->innate_magic);
    apply_health_modifier(u);
    apply_attribute_modifiers(u);
    store_magic_fields(u);
}

i32 unit_carried_weight(unit* u, i32 with_bag) {
    i64 grams = 0;
    for (i32 slot = 0; slot < equipment_slot_count; ++slot) grams += type_weight(u->equipment[slot]);
    for (i32 slot = 0; slot < worn_slot_count; ++slot) grams += type_weight(u->worn[slot]);
    if (with_bag) {
        for (i32 k = 0; k < bag_size; ++k) {
            if (const baseobject* item = item_at(u->bag[k])) grams += item_weight(item);
        }
    }
    // The loaded ammunition stack counts by its size, like ammunition in the bag.
    if (const baseobject* stack = item_at(u->ammo)) grams += stack_weight(stack);
    return saturate_i32(grams);
}

// For example, endurance 30 gives 10000 + 20000 = 30000.
i32 unit_carry_capacity(const unit* u) { return u->attributes[attr_endurance] * 1000 / 3 + 20000; }

i32 unit_speed_bonus(unit* u) {
    // A unit outside the hero's group keeps a negative bonus that a script stored.
    if (!unit_in_player_group(u) && u->speed_bonus < 0) return u->speed_bonus;
    // For example, endurance 60 and dexterity 60 give 120 / 50 = 2; a sum of 200 or more gives the
    // maximum of 2 whatever the load.
    const i32 s = (u->attributes[attr_endurance] + u->attributes[attr_dexterity]) / 50;
    if (s == 0) return 0;
    if (s >= 4) return 2;
    const i64 capacity = unit_carry_capacity(u);
    const i64 load = unit_carried_weight(u, 1);
    i32 bonus = s;
    // For example, with s = 3 and a load at 70% of capacity, the bonus is 2. Above 85% it would be
    // 1. The result is then kept within 0..2.
    if (load * 100 > capacity * 85) bonus = s - 2;
    else if (load * 100 > capacity * 60) bonus = s - 1;
    return clamp_i32(bonus, 0, 2);
}

i32 item_weight(const baseobject* item) {
    if (item->category == category_ammunition) return saturate_i32(stack_weight(item));
    return item_type_row(item->type).weight;
}

i32 item_price(const baseobject* item) {
    const item_type& kind = item_type_row(item->type);
    if (item->category == category_ammunition) {
        return saturate_i32(static_cast<i64>(kind.price) * item_count_of(item));
    }
    if (item->category == category_potion) {
        // A negative type price is a price per unit of potency.
        i64 p = kind.price;
        // For example, potency 2.5 at a type price of -4 gives 10, and the item sells at 80.
        if (kind.price < 0) p = truncate_to_i32(item_potency(item) * static_cast<float>(-kind.price));
        return saturate_i32(p * 8);
    }
    if (item->category == category_special) return kind.price;
    i64 price = kind.price;
    if (item_is_identified(item)) {
        for (i32 field = 0; field < enchant_field_count; ++field) {
            const i32 level = enchant_level(item->enchant_levels, field);
            // Enchantment and magic prices count only once the item is identified.
            if (level != 0) price += magic_row(enchant_row(field, level))->price;
        }
        if (const magic_entry* row = magic_row(item->magic)) price += row->price;
    }
    // A negative total still costs 1.
    return price < 0 ? 1 : saturate_i32(price);
}

namespace {

// The trade-skill difference between the hero and an able partner; false
// without a partner, when prices are the plain value.
bool trade_difference(i32* d) {
    if (!speaker || !unit_is_able(speaker)) return false;
    *d = hero->skills[skill_trade] - speaker->skills[skill_trade];
    return true;
}

i32 trade_result(double p) {
    // Zero stays 0, and any other value below 1, negatives included, becomes 1.
    if (p == 0) return 0;
    if (p < 1) return 1;
    return truncate_to_i32(p);
}

}  // namespace

i32 trade_sell_price(i32 value) {
    i32 d = 0;
    if (!trade_difference(&d)) return value;
    // For example, a value of 100 with a difference of 50 gives 55; in an exchange with positive
    // kind it gives 36.67, truncated to 36.
    double p = value * 0.5 * (1 + d * 0.002);
    if (exchange_kind > 0) p = p * 2.0 / 3.0;
    return trade_result(p);
}

i32 trade_buy_price(i32 value) {
    i32 d = 0;
    if (!trade_difference(&d)) return value;
    // For example, a value of 100 with a difference of 50 gives 90; in an exchange with positive
    // kind it gives 135.
    double p = value * (1 - d * 0.002);
    if (exchange_kind > 0) p = p * 1.5;
    return trade_result(p);
}

void unit_identify_items(unit* u) {
    i32 identified = 0;
    for (i32 n = 0; n < unit_entry_count; ++n) {
        baseobject* item = item_at(unit_item_entry(u, n));
        if (!item || item_is_identified(item)) continue;
        // Clearing this bit identifies the item; already identified items do not count.
        item->enchant_levels &= static_cast<u16>(~enchant_unidentified);
        ++identified;
    }
    // The skill grows by the number of newly identified items, capped at skill_max.
    const i32 trained = hero->skills[skill_identification] + identified;
    hero->skills[skill_identification] = static_cast<u8>(trained < skill_max ? trained : skill_max);
}

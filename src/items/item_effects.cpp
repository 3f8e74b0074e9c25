/*
 * Supplies the clamped raises of attributes and skills and the steps that item effects share.
 * Float results are checked for NaN, truncated and bounded before they reach narrow record fields.
 * A timed effect copies the base attributes into the saved copy only when none is running, so
 * later base changes can be dropped when it ends. finish_item_use takes a used-up item out of the
 * bag and off the mixing place, or puts one used on a target back at the bag's front, then plays
 * the sound and redraws through item_used_by.
 */
#include "items/item_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "items/held_item.h"
#include "items/item_effect_steps.h"
#include "items/item_events.h"
#include "items/items.h"
#include "sound/sound_output.h"
#include "units/units.h"

namespace {

// A stored value plus a delta, kept within 0..top. The sum is taken in 64
// bits, so that no delta a script or a record can hold wraps it round.
u8 raised_within(u8 value, i32 delta, i32 top) {
    // For example, value 140 with delta 20 and top 150 gives 150, and value 3 with delta -10 gives
    // 0.
    return static_cast<u8>(std::clamp<i64>(static_cast<i64>(value) + delta, 0, top));
}

}  // namespace

void add_attribute(unit* u, i32 attribute, i32 delta) {
    if (attribute < 0 || attribute >= attribute_count) return;
    u->base_attributes[attribute] = raised_within(u->base_attributes[attribute], delta, attribute_max);
    // The saved copy moves too, so the raise is not lost when a running effect ends and the base
    // attributes go back to the saved ones.
    u->saved_attributes[attribute] = raised_within(u->saved_attributes[attribute], delta, attribute_max);
}

void add_skill(unit* u, i32 skill, i32 delta) {
    if (skill < 0 || skill >= skill_count) return;
    u->skills[skill] = raised_within(u->skills[skill], delta, skill_max);
}

// ---------------------------------------------------------------- shared steps

i32 truncated_within(double value, i32 lo, i32 hi) {
    // The NaN test must come first: every comparison with NaN is false, and casting NaN to an
    // integer is undefined.
    if (std::isnan(value) || value <= lo) return lo;
    if (value >= hi) return hi;
    return static_cast<i32>(value);
}

i16 health_plus(i32 health, double sixteenths) {
    // With health 10 and -30 sixteenths the sum -20 becomes 0; with health -5 and -3 it becomes
    // -5, not -8.
    return static_cast<i16>(truncated_within(health + sixteenths, std::min(health, 0), health_full));
}

i32 whole_potency(float potency) { return truncated_within(potency, 0, 0x7FFF); }

bool effect_running(const unit* u) { return u->effect_timer != 0; }

void begin_effect(unit* u, i32 periods, i32 hit_bonus) {
    // A second effect leaves the first effect's saved copy in place, so its changes are not taken
    // as the base.
    if (!effect_running(u)) std::memcpy(u->saved_attributes, u->base_attributes, sizeof u->saved_attributes);
    u->effect_timer = static_cast<u16>(std::clamp(periods, 0, 0xFFFF));
    u->hit_bonus = static_cast<i8>(std::clamp(hit_bonus, -128, 127));
}

void change_base_attribute(unit* u, i32 attribute, i32 delta) {
    u->base_attributes[attribute] = raised_within(u->base_attributes[attribute], delta, attribute_max);
}

void brew_effect(unit* u, i32 v) {
    // For v = 2: 60 periods, dexterity -6, and charisma, strength and endurance each +2.
    begin_effect(u, 30 * v, 0);
    change_base_attribute(u, attr_dexterity, -3 * v);
    change_base_attribute(u, attr_charisma, v);
    change_base_attribute(u, attr_strength, v);
    change_base_attribute(u, attr_endurance, v);
}

bool user_has_bag_room(const unit* u) { return bag_used_count(u) < bag_size; }

void finish_item_use(unit* u, const baseobject* target, baseobject* item, i32 sound) {
    const u16 index = item_index(item);
    if (item_is_free(item)) {
        // It may have been used straight from the bag, or laid on the place.
        bag_remove(u, index);
        // Cleared so that the mixing place no longer names the freed record.
        if (mixing_item == index) mixing_item = 0;
    } else if (target != nullptr) {
        // Slot 0 puts the item at the front of the bag.
        bag_insert(u, index, 0);
    }
    play_sound(sound, 0, 0, 0);
    item_used_by(u);
}

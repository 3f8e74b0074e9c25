// What a potion does when it is drunk, or poured onto the item laid on the
// mixing place.
#include <algorithm>
#include <cmath>

#include "items/ground_piles.h"
#include "items/item_effect_steps.h"
#include "items/item_effects.h"
#include "items/item_types.h"
#include "items/items.h"
#include "units/character_rules.h"
#include "units/potion_mixing.h"
#include "units/units.h"

namespace {

// A flask holding this much or less is empty.
constexpr double emptied_potency = 0.01;
constexpr double poison_dose_least = 0.01;
constexpr float oil_least_potency = 10.0f;
constexpr i32 elixir_least_strength = 6;
constexpr i32 elixir_strength_floor = 1;
constexpr i32 elixir_health_floor = 160;
constexpr i32 u16_max = 0xFFFF;

enum class drink_result { refused, kept, emptied };

drink_result left_in_flask(baseobject* potion, float p) {
    set_item_potency(potion, p);
    return p <= emptied_potency ? drink_result::emptied : drink_result::kept;
}

// Heals up to the potency's worth; what is not needed stays in the flask.
// The dose is worked out in double precision: narrowed to a float before it
// is multiplied, a tenth of the missing points falls a hair short and the
// health one sixteenth below full.
drink_result drink_balm(unit* u, baseobject* potion, float p) {
    const i32 missing = std::max(0, 100 - u->health / 16);
    const double dose = std::min(static_cast<double>(p), missing * 0.1);
    u->health = health_plus(u->health, dose * 160.0);
    return left_in_flask(potion, static_cast<float>(p - dose));
}

drink_result drink_antidote(unit* u, baseobject* potion, float p) {
    const float dose = std::min(p, static_cast<float>(u->poison_level * 0.1));
    u->poison_level = static_cast<u16>(truncated_within(u->poison_level - dose * 10.0, 0, u16_max));
    return left_in_flask(potion, p - dose);
}

// Without a target the drinker poisons itself; a blade or a stack of
// ammunition takes the doses; anything else refuses it.
drink_result pour_poison(unit* u, baseobject* target, float p) {
    if (target == nullptr) {
        u->poison_level = static_cast<u16>(truncated_within(u->poison_level + static_cast<double>(p), 0, u16_max));
        return drink_result::emptied;
    }
    if (target->category != category_melee && target->category != category_ammunition) return drink_result::refused;
    i32 doses = truncated_within(target->poison + static_cast<double>(p), 0, u16_max);
    if (p >= poison_dose_least) doses = std::max(doses, 1);
    target->poison = static_cast<u16>(doses);
    return drink_result::emptied;
}

drink_result pour_oil(baseobject* target, float p) {
    if (target == nullptr || target->category != category_ammunition || !(p >= oil_least_potency))
        return drink_result::refused;
    target->bane = static_cast<i8>(0);  // incendiary
    return drink_result::emptied;
}

drink_result drink_brew(unit* u, float p) {
    if (effect_running(u)) return drink_result::refused;
    brew_effect(u, truncated_within(p, 0, u->base_attributes[attr_dexterity] / 3));
    return drink_result::emptied;
}

drink_result drink_draught(unit* u, float p) {
    if (effect_running(u)) return drink_result::refused;
    const i32 v = whole_potency(p);
    begin_effect(u, 30 * v, 0);
    change_base_attribute(u, attr_dexterity, v);
    change_base_attribute(u, attr_strength, v);
    change_base_attribute(u, attr_endurance, v);
    u->health = health_plus(u->health, p * 160.0);
    return drink_result::emptied;
}

drink_result drink_clear_tear(unit* u, float p) {
    pile_glow = 1;
    const i32 v = whole_potency(p);
    begin_effect(u, 30 * v, truncated_within(std::sqrt(v) * 0.1, 0, 127));
    return drink_result::emptied;
}

// Wisdom at the price of strength and health.
drink_result drink_elixir(unit* u, float p) {
    const i32 v = whole_potency(p);
    if (v < elixir_least_strength) return drink_result::refused;
    begin_effect(u, 60 * v, 0);
    u->base_attributes[attr_strength] =
        static_cast<u8>(std::max(elixir_strength_floor, u->base_attributes[attr_strength] - 5 * v));
    u->health = static_cast<i16>(std::max(elixir_health_floor, u->health - 160 * v));
    unit_gain_experience(u, truncated_within(std::sqrt(v - 5.0) * 100.0, 0, 0x7FFFFFFF));
    return drink_result::emptied;
}

drink_result drink(unit* u, baseobject* target, baseobject* potion) {
    // A potency below nothing or no number at all (a damaged record) holds
    // nothing.
    const float stored = item_potency(potion);
    const float p = stored > 0.0f ? stored : 0.0f;
    switch (potion->type) {
    case type_strange_mixture:
        u->health = static_cast<i16>(std::max(1, u->health / 2));
        return drink_result::emptied;
    case type_healing_balm: return drink_balm(u, potion, p);
    case type_poison: return pour_poison(u, target, p);
    case type_oil: return pour_oil(target, p);
    case type_antidote: return drink_antidote(u, potion, p);
    case type_brew: return drink_brew(u, p);
    case type_draught: return drink_draught(u, p);
    case type_clear_tear: return drink_clear_tear(u, p);
    case type_elixir_of_wisdom: return drink_elixir(u, p);
    default: return drink_result::refused;  // ingredients, the empty jar
    }
}

}  // namespace

i32 use_potion(unit* u, baseobject* target, baseobject* potion) {
    if (u == nullptr || potion == nullptr || item_is_free(potion) || potion == target) return 0;
    // What is left of the potion goes back into the bag: never into a full one.
    if (target != nullptr && !user_has_bag_room(u)) return 0;
    if (target != nullptr && target->category == category_potion) {
        VELT_mixmagics(u, target, potion);
    } else {
        const drink_result result = drink(u, target, potion);
        if (result == drink_result::refused) return 0;
        if (result == drink_result::emptied) potion->type = type_empty_jar;
    }
    finish_item_use(u, target, potion, sound_potion);
    return 1;
}

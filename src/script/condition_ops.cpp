// The tests (operations 0-41) conditions are made of that read the hero, the
// hero's party and what the hero carries. They change nothing but the
// party's member limit (7).
#include <algorithm>

#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "script/person_lookup.h"
#include "script/script_ops.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

constexpr i32 coin_unit = 10;        // gold is asked for in tens of coins
constexpr i32 health_point = 16;     // health is kept in sixteenths of a point
constexpr i32 charisma_per_member = 20;

i32 holds(bool test) { return test ? 1 : 0; }

i32 hero_skill_at_least(i32 skill_index, i32 n) { return holds(hero->skills[skill_index] >= n); }
i32 hero_attribute_at_least(i32 attribute_index, i32 n) { return holds(hero->attributes[attribute_index] >= n); }

// The record of an item entry, or null for an empty entry or a freed record.
const baseobject* carried_item(u16 entry) {
    const baseobject* item = item_at(entry);
    return item != nullptr && !item_is_free(item) ? item : nullptr;
}

bool is_weapon(const baseobject* item) {
    return item != nullptr && (item->category == category_melee || item->category == category_ranged);
}

}  // namespace

i32 cond_hero_trade(i32 n) { return hero_skill_at_least(skill_trade, n); }

i32 cond_hero_magic(i32 n) { return holds((hero->innate_magic & n) != 0); }

i32 cond_hero_building(i32 n) { return hero_skill_at_least(skill_building, n); }

// A test that also writes: the party's member limit follows the hero's
// charisma each time it is evaluated.
i32 cond_party_has_room(i32) {
    const i32 limit = std::min(hero->attributes[attr_charisma] / charisma_per_member + 1, party_places);
    player_group->member_limit = static_cast<u8>(limit);
    return holds(player_group->count < limit);
}

i32 cond_reputation(i32 n) { return holds(reputation >= n); }

i32 cond_hero_charisma(i32 n) { return hero_attribute_at_least(attr_charisma, n); }

i32 cond_hero_healing(i32 n) { return hero_skill_at_least(skill_healing, n); }

i32 cond_hero_health(i32 n) { return holds(hero->health >= health_point * n); }

i32 cond_hero_class(i32 n) { return holds(hero->body_type == n); }

i32 cond_party_size(i32 n) { return holds(player_group->count >= n); }

i32 cond_hero_identify(i32 n) { return hero_skill_at_least(skill_identification, n); }

i32 cond_hero_intellect(i32 n) { return hero_attribute_at_least(attr_intelligence, n); }

i32 cond_hero_has_item(i32 type) { return find_bag_item(hero, type); }

i32 cond_hero_wears_item(i32 type) {
    for (const u16 entry : hero->worn)
        if (const baseobject* item = carried_item(entry); item != nullptr && item->type == type) return 1;
    return 0;
}

i32 cond_hero_gold(i32 n) { return holds(i64{hero->money} >= i64{coin_unit} * n); }

i32 cond_has_unidentified(i32) {
    for (i32 k = 0; k < unit_entry_count; ++k)
        if (const baseobject* item = carried_item(unit_item_entry(hero, k)); item && !item_is_identified(item))
            return 1;
    return 0;
}

i32 cond_hero_tracking(i32 n) { return hero_skill_at_least(skill_tracking, n); }

i32 cond_hero_smithing(i32 n) { return hero_skill_at_least(skill_smithing, n); }

i32 cond_hero_strength(i32 n) { return hero_attribute_at_least(attr_strength, n); }

i32 cond_hero_endurance(i32 n) { return hero_attribute_at_least(attr_endurance, n); }

i32 cond_hero_armed(i32) {
    if (hero->equipment[slot_main_hand] != 0 || hero->equipment[slot_ranged] != 0) return 1;
    for (const u16 entry : hero->bag)
        if (is_weapon(carried_item(entry))) return 1;
    return 0;
}

i32 cond_in_party(i32 n) {
    const unit* u = person_or_speaker(n);
    return holds(u != nullptr && u->group_index == hero->group_index);
}

// The dead count too: their health is 0.
i32 cond_party_wounded(i32) {
    for (i32 k = 0; const unit* member = player_group_member(k); ++k)
        if (member->health < health_full) return 1;
    return 0;
}

#pragma once
// The rules that turn a character's items, attributes and history into the
// numbers the rest of the game uses: effective attributes, weights, prices,
// identification, experience and levels, raising attributes and skills, and
// reputation.
#include "base/types.h"
#include "data/units.h"

struct unit;
struct group;
struct baseobject;

// Scratch values rebuilt by `unit_recalc_stats`, indexed by stat_code - 1
// (charisma .. health): the modifier and whether it adds to the unit's own
// value (1) or replaces it (0).
struct stat_modifier_set {
    i32 value[10];
    u8 add[10];
};
extern stat_modifier_set stat_modifiers;
constexpr i32 stat_modifier_count = 10;

constexpr i32 reputation_person_count = 144;
// The reputation change when the player's group kills a person, by person id.
extern const i8 reputation_by_person[reputation_person_count];

constexpr i32 free_points_per_level = 25;
constexpr i32 attribute_raise_points = 2;
constexpr i32 level_max = 255;
constexpr i32 sound_level_up = 20;

// Sets every modifier to 0 and every flag to "adds".
void reset_stat_modifiers();
// Rebuilds the effective attributes, the health effect and the magic fields
// from the identified equipment and worn items and the unit's innate magic.
void unit_recalc_stats(unit* u);

// Grams carried: equipment and worn items, the ammunition stack in use, and
// with `with_bag` the bag as well.
i32 unit_carried_weight(unit* u, i32 with_bag);
// Grams the unit can carry before it counts as overloaded.
i32 unit_carry_capacity(const unit* u);
// 0..2 from endurance, dexterity and load; a negative value a script stored
// in a unit outside the hero's group is kept.
i32 unit_speed_bonus(unit* u);

i32 item_weight(const baseobject* item);
i32 item_price(const baseobject* item);
// What a trader pays for, and asks for, goods of value v.
i32 trade_sell_price(i32 value);
i32 trade_buy_price(i32 value);

// Identifies everything the unit carries; each item trains the hero's
// identification skill.
void unit_identify_items(unit* u);

// Adds experience and raises levels; 1 when a member of the hero's group
// reached a new level.
i32 unit_gain_experience(unit* u, i32 amount);
// 50 x n x (n + 1).
i32 experience_for_level(i32 level);

// Free points a raise of attribute i costs now: 2, or 0 when it cannot be
// raised.
i32 attribute_raise_cost(unit* u, i32 attribute_index);
// The highest value skill k can be trained to by this unit now, at most 100.
i32 skill_cap(const unit* u, i32 skill_index);
// 1 when skill k can be raised by one (one free point), else 0.
i32 skill_can_raise(unit* u, i32 skill_index);

void reputation_for_kill(unit* killer, unit* victim);
// The best value of skill k among the group's members, at least 5.
i32 group_best_skill(const group* g, i32 skill_index);
// The unit's value of a stat_code (0 its level).
i32 unit_stat_by_index(unit* u, i32 code);
// The equipment slot kind of an item type.
i32 item_kind_of_type(i32 type);

#pragma once
// The built-in tables of item magic, enchantment levels, banes and potion
// mixing, with the lookups that keep a stored row number inside its table.
#include <cstddef>

#include "base/types.h"

constexpr i32 magic_row_count = 70;
constexpr i32 bane_row_count = 18;
constexpr i32 mixing_recipe_count = 30;
constexpr i32 magic_effect_count = 3;

#pragma pack(push, 1)
struct magic_effect {
    u8 stat;      // stat_code; 0 = no effect
    u8 combine;   // 0 sets the stat to the value, anything else adds it
    i16 value;
};

struct magic_entry {
    i16 price;              // added to the price of an identified item
    u8 required_stat;       // stat_code, 0 none
    u8 required_minimum;
    magic_effect effects[magic_effect_count];
};

struct bane_entry {
    u32 suffix;             // index into `bane_suffixes`
    i32 damage;             // replaces the weapon's value against the creature
    i32 letter;             // the creature letter it works against; 0 for row 0
    u8 reserved[20];
};

struct mixing_recipe {
    u8 type_a;              // the item mixed into
    u8 type_b;              // the item poured in
    u8 result_a;
    i8 result_b;            // -1: B is used up and freed
    u8 skill_gain;
    u8 potency_rule;        // potency_* below
};
#pragma pack(pop)

static_assert(sizeof(magic_effect) == 4);
static_assert(sizeof(magic_entry) == 16 && offsetof(magic_entry, effects) == 4);
static_assert(sizeof(bane_entry) == 32 && offsetof(bane_entry, damage) == 4 && offsetof(bane_entry, letter) == 8);
static_assert(sizeof(mixing_recipe) == 6 && offsetof(mixing_recipe, result_b) == 3);

// How a recipe sets A's potency.
enum potency_rule : u8 {
    potency_from_skill = 0,        // mixing skill x 0.01
    potency_a_plus_skill = 1,      // A's + skill x 0.01
    potency_a_plus_b = 2,          // A's + B's
    potency_smaller = 3,           // the smaller of A's and B's
    potency_b_plus_skill = 4,      // B's + skill x 0.01
};
constexpr float potency_max = 15.0f;

// The incendiary bane: also lets a shooter aim at map objects and sets
// buildings on fire.
constexpr i32 bane_incendiary = 0;

extern const magic_entry magic_table[magic_row_count];
extern const bane_entry bane_table[bane_row_count];
extern const char* const bane_suffixes[bane_row_count];
extern const mixing_recipe mixing_recipes[mixing_recipe_count];
// Short stat names by stat_code 1-10 (entry 0 is empty).
extern const char* const stat_abbreviations[11];

// A row of a table; null for a row number outside it (a stored -1 or a
// damaged value alike).
const magic_entry* magic_row(i32 magic);
const bane_entry* bane_row(i32 bane);
// The text appended to a name for a bane; "" for none.
const char* bane_suffix(i32 bane);
// The first recipe whose A and B types match, in table order; null for none.
const mixing_recipe* find_mixing_recipe(i32 type_a, i32 type_b);

// ---------------------------------------------------------------- enchantments

// The five 3-bit enchantment fields of an item's `enchant_levels`, and its
// unidentified bit.
enum enchant_field : i32 {
    enchant_armour = 0,      // bits 12-14
    enchant_damage = 1,      // bits 9-11
    enchant_dexterity = 2,   // bits 6-8
    enchant_strength = 3,    // bits 3-5
    enchant_endurance = 4,   // bits 0-2
};
constexpr i32 enchant_field_count = 5;
constexpr i32 enchant_level_max = 6;
constexpr u16 enchant_unidentified = 0x8000;

// The level 0..6 of one field. A level of 7 has no row of its own (it would
// reach into the next field's rows) and reads as none.
i32 enchant_level(u16 enchant_levels, i32 field);
// The magic row of a level 1..6 of a field.
i32 enchant_row(i32 field, i32 level);
// The stat_code a field acts on.
i32 enchant_stat(i32 field);

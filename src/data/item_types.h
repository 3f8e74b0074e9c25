#pragma once
// What an item is: the built-in table of item kinds, with the enumerations
// that item records and units store about them.
#include <cstddef>

#include "base/types.h"

constexpr i32 item_type_count = 212;

// Values of an item's `category`.
enum item_category : i8 {
    category_free = -1,
    category_melee = 0,
    category_ranged = 1,
    category_body_armour = 2,
    category_helmet = 3,
    category_shield = 4,
    category_necklace = 6,
    category_bracelet = 7,
    category_bracelet_second = 8,
    category_potion = 9,
    category_special = 11,
    category_ammunition = 12,
};

// The unit's five equipment entries, and the kind `item_kind_of_type` gives.
enum equipment_slot : i32 {
    slot_main_hand = 0,
    slot_ranged = 1,
    slot_body_armour = 2,
    slot_helmet = 3,
    slot_off_hand = 4,
};

enum worn_slot : i32 {
    worn_necklace = 0,
    worn_bracelet_1 = 1,
    worn_bracelet_2 = 2,
    worn_bracelet_3 = 3,
    worn_bracelet_4 = 4,
};

// Item forms: how a weapon is held and what the paper doll shows.
constexpr u8 form_none = 0;
constexpr u8 form_sword = 1;
constexpr u8 form_axe = 5;
constexpr u8 form_club = 9;
constexpr u8 form_two_handed_sword = 13;   // this form and above: two-handed melee
constexpr u8 form_two_handed_axe = 15;
constexpr u8 form_two_handed_club = 17;
constexpr u8 form_bow = 19;
constexpr u8 form_crossbow = 21;
constexpr u8 form_two_handed_from = 13;
constexpr u8 form_body_armour_first = 23, form_body_armour_last = 26;
constexpr u8 form_shield_first = 27, form_shield_last = 32;
constexpr u8 form_helmet_first = 39, form_helmet_last = 48;

// Weapon families by the kind's ground sprite.
constexpr u16 family_sword = 166;
constexpr u16 family_axe = 154;
constexpr u16 family_club = 214;

// Item types that the rules name.
constexpr i32 type_bracelet_master = 3;   // usable by anyone, identified or not
constexpr i32 type_shovel = 32;
constexpr i32 type_endless_coin = 36;
constexpr i32 type_empty_jar = 83;
constexpr i32 type_strange_mixture = 84;
constexpr i32 type_healing_balm = 85;
constexpr i32 type_first_bolt = 206;      // crossbows shoot only these and above
constexpr i32 type_unique_shield = 210;
constexpr i32 type_first_nation_gear = 100;
constexpr i32 nation_gear_rows = 34;

#pragma pack(push, 1)
struct item_type {
    u32 name;               // index into `item_names`
    i32 value;              // damage of a weapon or ammunition, protection of armour
    i32 new_condition;
    i16 required_stat;      // stat_code
    i16 required_minimum;   // 0 = no requirement
    u8 range;               // missile life of a ranged weapon; 1 for melee
    i16 price;              // 0 = plot item; negative = potion, price per potency unit
    i16 weight;             // grams, signed
    u16 icon;
    u16 ground_sprite;      // melee weapons: also the weapon family
    u8 form;
    u16 doll_sprite;
    u32 doll_palette;       // palette offset, a multiple of 512
};
#pragma pack(pop)

static_assert(sizeof(item_type) == 32);
static_assert(offsetof(item_type, value) == 4 && offsetof(item_type, new_condition) == 8);
static_assert(offsetof(item_type, required_stat) == 12 && offsetof(item_type, required_minimum) == 14);
static_assert(offsetof(item_type, range) == 16 && offsetof(item_type, price) == 17);
static_assert(offsetof(item_type, weight) == 19 && offsetof(item_type, icon) == 21);
static_assert(offsetof(item_type, ground_sprite) == 23 && offsetof(item_type, form) == 25);
static_assert(offsetof(item_type, doll_sprite) == 26 && offsetof(item_type, doll_palette) == 28);

extern const item_type item_types[item_type_count];
extern const char* const item_names[item_type_count];

// The row of a type; a type outside the table reads as an all-zero row
// (no value, no price, no weight, no form, no name).
const item_type& item_type_row(i32 type);
bool item_type_exists(i32 type);
// The shown name of a type; "" outside the table.
const char* item_type_name(i32 type);

#pragma once
// The records of the world database and the script file that have no home
// of their own yet: ground piles, exit zones, villages with their building
// slots, raider parties, and the dialogue graph's records. They are raw file
// images, so every field keeps its offset, width and signedness.
#include <cstddef>

#include "base/types.h"

constexpr i32 pile_item_slots = 42;
constexpr i32 village_building_slots = 119;
constexpr i32 village_posts = 5;

// A village's buildings: the rows of the building table, the fixed slots
// every village has before its extra and defence slots, and the states a
// building passes through.
constexpr i32 building_type_count = 63;
constexpr i32 fixed_building_slots = 7;
constexpr i32 building_state_count = 7;

#pragma pack(push, 1)

struct ground_pile {
    i16 x;               // map x of the picture's top-left; a used-up template's time stamp
    i16 y;
    u8 facing;
    u8 row;
    u8 col;
    u8 script;           // 0xFF plain, 0xFE respawning template, else dialogue 256 + script
    u8 location;         // 1-99; 0 = free record of `world_piles`
    i8 owner_object;     // -1 none
    i8 owner_sprite;     // -1 none
    u16 sprite;          // interface image of the pile
    i16 template_index;  // in `location_piles`: its `world_piles` record, -1 none
    i16 money;           // negative: buried treasure
    u16 items[pile_item_slots];
};

struct exit_zone {
    u8 unused_0;
    u8 entry_facing;
    i8 location;
    i8 target;           // 0 ends the table
    u16 entry_row;
    u8 entry_col;
    u8 unused_7;
    u16 first_row;
    u16 first_col;
    u16 last_row;        // inclusive
    u16 last_col;
};

struct building_slot {
    i8 type;             // row of the building table; -1 none planned
    i8 state;
    u16 object;          // the building's map object
    u16 unused_4;
    i16 timer;
};

struct village {
    u8 extra_slots;
    u8 defence_slots;
    u8 defenders;        // index of the garrison's group
    u8 location;
    i32 healer_clock;
    i32 smith_clock;
    i32 trainer_clock;
    i32 treasury;
    u32 last_income;
    building_slot slots[village_building_slots];
    u16 specialist[village_posts];
    u16 healer_list[26];
    u16 merchant_goods[32];
    u16 smith_stock[39];
    u8 village_flags;
    u8 level;
    u8 unused_1182;
    i8 smith_product;    // -1 idle
    u8 tax_level;
};

struct raider_party {
    i32 threshold;       // 0 ends the list
    u8 group;            // 0 = not on the map
    i8 world_row;
    u8 start_row;
    i8 world_col;
    u8 start_col;
    i8 held_location;    // -1 (or 0) none
    u8 unused_10[6];
};

struct dialogue_node {   // 0xFFFF = none in every field
    u16 program;
    u16 next;
    u16 condition;
    u16 text;            // 0xFFFF: a branch node
};

struct text_entry {
    u32 voice;           // VOICES.RES entry of the spoken text, 0 none
    u32 offset;          // into `text_pool`
};

struct quest_state {
    u8 flags;            // bit 7 set (known), bit 0 the hail flag of person n
    u8 unused_1;
    u16 text;            // 0xFFFF none
};

#pragma pack(pop)

static_assert(sizeof(ground_pile) == 101);
static_assert(offsetof(ground_pile, facing) == 4 && offsetof(ground_pile, script) == 7);
static_assert(offsetof(ground_pile, location) == 8 && offsetof(ground_pile, owner_sprite) == 10);
static_assert(offsetof(ground_pile, sprite) == 11 && offsetof(ground_pile, template_index) == 13);
static_assert(offsetof(ground_pile, money) == 15 && offsetof(ground_pile, items) == 17);
static_assert(sizeof(exit_zone) == 16);
static_assert(offsetof(exit_zone, target) == 3 && offsetof(exit_zone, entry_row) == 4);
static_assert(offsetof(exit_zone, entry_col) == 6 && offsetof(exit_zone, first_row) == 8);
static_assert(offsetof(exit_zone, last_col) == 14);
static_assert(sizeof(building_slot) == 8 && offsetof(building_slot, timer) == 6);
static_assert(sizeof(village) == 1185);
static_assert(offsetof(village, healer_clock) == 4 && offsetof(village, last_income) == 20);
static_assert(offsetof(village, slots) == 24 && offsetof(village, specialist) == 976);
static_assert(offsetof(village, healer_list) == 986 && offsetof(village, merchant_goods) == 1038);
static_assert(offsetof(village, smith_stock) == 1102 && offsetof(village, village_flags) == 1180);
static_assert(offsetof(village, level) == 1181 && offsetof(village, smith_product) == 1183);
static_assert(offsetof(village, tax_level) == 1184);
static_assert(sizeof(raider_party) == 16 && offsetof(raider_party, held_location) == 9);
static_assert(sizeof(dialogue_node) == 8 && sizeof(text_entry) == 8 && sizeof(quest_state) == 4);

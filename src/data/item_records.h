#pragma once
// Item records: every item of the world is one 16-byte record of `items`,
// named everywhere by its 16-bit index (0 = no item). A record is free while
// its category is negative; freeing writes 0xFF there and nothing else.
#include <cstddef>

#include "base/types.h"

constexpr i32 item_count = 8192;
constexpr i32 ammunition_stack_max = 30;

#pragma pack(push, 1)
struct baseobject {
    i8 category;           // item_category; negative = free
    i8 magic;              // magic_table row of the item's own magic; -1 none
    i8 bane;               // bane_table row; -1 none
    u8 type;               // item_types row
    // By category: the f32 condition of a weapon or armour piece, the f32
    // potency of a potion or ingredient, the u32 piece count of ammunition.
    // Read and written through the accessors below.
    u32 condition;
    float max_condition;
    u16 poison;            // doses on a weapon or ammunition stack
    u16 enchant_levels;    // five 3-bit levels and the unidentified bit
};
#pragma pack(pop)

static_assert(sizeof(baseobject) == 16);
static_assert(offsetof(baseobject, magic) == 1 && offsetof(baseobject, bane) == 2);
static_assert(offsetof(baseobject, type) == 3 && offsetof(baseobject, condition) == 4);
static_assert(offsetof(baseobject, max_condition) == 8 && offsetof(baseobject, poison) == 12);
static_assert(offsetof(baseobject, enchant_levels) == 14);

extern baseobject items[item_count];
static_assert(sizeof(items) == 131072);

constexpr i8 item_free_mark = static_cast<i8>(0xFF);

// ---------------------------------------------------------------- the record

float item_condition(const baseobject* item);
void set_item_condition(baseobject* item, float condition);
// Potions and ingredients keep their potency where others keep condition.
inline float item_potency(const baseobject* item) { return item_condition(item); }
inline void set_item_potency(baseobject* item, float potency) { set_item_condition(item, potency); }
u32 item_count_of(const baseobject* item);
void set_item_count(baseobject* item, u32 count);

bool item_is_free(const baseobject* item);
// The record of an item index; null for 0 and for an index outside the table.
baseobject* item_at(i32 index);
// The index of a record of `items`.
u16 item_index(const baseobject* item);
// Frees a record: category 0xFF. The entry that named it is the caller's.
void free_item(baseobject* item);

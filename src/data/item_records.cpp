/*
 * Item record accessors. A record's 32-bit condition field holds either float bits, read as
 * condition or potency, or a plain piece count, and records are reached and freed by index.
 */
#include "data/item_records.h"

#include <bit>

// Aligned so that the records' 16-bit and 32-bit fields are aligned too.
alignas(16) baseobject items[item_count] = {};

float item_condition(const baseobject* item) { return std::bit_cast<float>(item->condition); }

void set_item_condition(baseobject* item, float condition) {
    item->condition = std::bit_cast<u32>(condition);
}

u32 item_count_of(const baseobject* item) { return item->condition; }

void set_item_count(baseobject* item, u32 count) { item->condition = count; }

bool item_is_free(const baseobject* item) { return item->category < 0; }

baseobject* item_at(i32 index) {
    // Index 0 means no item, so it gets null just like an index past the table.
    if (index <= 0 || index >= item_count) return nullptr;
    return &items[index];
}

u16 item_index(const baseobject* item) { return static_cast<u16>(item - items); }

void free_item(baseobject* item) { item->category = item_free_mark; }

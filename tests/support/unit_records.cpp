/*
 * Clears the unit, group and item tables and marks every item record free. Items, ammunition
 * stacks and humans are then created in them through the game's own allocator and setters.
 */
#include "support/unit_records.h"

#include <cstring>

#include "items/exchange.h"
#include "script/interpreter.h"
#include "shell/keyboard.h"
#include "units/character_rules.h"

namespace test_support {

void reset_unit_records() {
    std::memset(units, 0, sizeof(units));
    std::memset(groups, 0, sizeof(groups));
    std::memset(items, 0, sizeof(items));
    // Zero is a used category (fill_item_table writes 0 for used), so each record gets
    // item_free_mark to be available to alloc_item.
    for (baseobject& item : items) item.category = item_free_mark;
    hero = &units[0];
    player_group = &groups[0];
    speaker = nullptr;
    exchange_kind = 0;
    debug_mode = 0;
    reputation = 0;
}

u16 new_item(i8 category, i32 type, float condition) {
    baseobject* item = alloc_item();
    // Returns 0 when alloc_item finds no free record; callers test the index as a bool.
    if (!item) return 0;
    item->category = category;
    item->type = static_cast<u8>(type);
    set_item_condition(item, condition);
    item->max_condition = condition;
    return item_index(item);
}

u16 new_ammunition(i32 type, u32 count) {
    const u16 index = new_item(12, type);
    // The count is set only when an item was allocated.
    if (index) set_item_count(&items[index], count);
    return index;
}

unit* make_human(i32 index, u8 attribute_value) {
    unit* u = &units[index];
    // Clearing the whole record leaves group_index 0.
    std::memset(u, 0, sizeof(unit));
    for (i32 a = 0; a < attribute_count; ++a) {
        u->base_attributes[a] = attribute_value;
        u->attributes[a] = attribute_value;
    }
    u->health = health_full;
    u->person_id = 255;
    return u;
}

void fill_item_table(std::initializer_list<i32> left_free) {
    // Starts at index 1, so record 0 is left as it was.
    for (i32 i = 1; i < item_count; ++i) items[i].category = 0;
    for (i32 i : left_free) items[i].category = item_free_mark;
}

}  // namespace test_support

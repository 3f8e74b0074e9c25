/*
 * Index look-ups for the village posts and stocks that read a bad or empty index as null, plus
 * item record creation and a clock step.
 */
#include "village/post_support.h"

#include <cstdint>

#include "items/item_types.h"
#include "items/items.h"
#include "units/units.h"
#include "village/garrison.h"

unit* village_post_holder(const village* v, i32 post) {
    if (v == nullptr || post < 0 || post >= village_posts) return nullptr;
    const i32 index = v->specialist[post];
    // Index 0 marks a vacant post, so units[0] can never hold one; an index at or past unit_count
    // lies outside the array.
    if (index == 0 || index >= unit_count) return nullptr;
    unit* holder = &units[index];
    return unit_is_able(holder) ? holder : nullptr;
}

i32 village_nation(const village* v) {
    const group* g = v ? village_defenders(*v) : nullptr;
    if (g == nullptr || g->nation < 0 || g->nation >= nation_count) return 0;
    return g->nation;
}

baseobject* stock_item(u16 entry) {
    baseobject* item = item_at(entry);
    return item != nullptr && !item_is_free(item) ? item : nullptr;
}

baseobject* make_item(i8 category, i32 type) {
    baseobject* item = alloc_item();
    if (item == nullptr) return nullptr;
    item->category = category;
    item->type = static_cast<u8>(type);
    item->condition = 0;
    item->max_condition = 0.0f;
    return item;
}

baseobject* make_gear(i8 category, i32 type) {
    baseobject* item = make_item(category, type);
    if (item == nullptr) return nullptr;
    // The new condition is read from the type row by `type` alone, whatever the category, and max
    // condition is set to that same value.
    const float condition = static_cast<float>(item_type_row(type).new_condition);
    set_item_condition(item, condition);
    item->max_condition = condition;
    return item;
}

i32 count_down(i32 clock) { return clock > INT32_MIN ? clock - 1 : clock; }

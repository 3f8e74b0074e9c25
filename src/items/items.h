#pragma once
// The item rules: making, copying and freeing items, and what a unit may use.
// The records themselves are the data layer's.
#include "base/types.h"
#include "data/item_records.h"

struct unit;

bool item_is_identified(const baseobject* item);

// ---------------------------------------------------------------- operations

// The first free record from index 1 upward, with no magic, no bane, no
// poison and identified; category, type and condition are the caller's.
// Null when every record is in use.
baseobject* alloc_item();
// A new record with the same 16 bytes; 0 when none is free or the index
// names no record.
u16 item_clone(u16 item);
// Copies a unit with fresh copies of its items (a creature keeps its
// ammunition, equipment and worn entries as they are).
void unit_clone(unit* destination, const unit* source, i32 group_index);
// Takes the first bag entry equal to `item` out; the rest close up.
void bag_remove(unit* u, u16 item);
// Frees every item the unit carries and clears its entries.
void unit_destroy_items(unit* u);
// Applies magic value `magic` to `stat_modifiers`: 1-15 by its bits (rows 8,
// 4, 2, 1), above 15 its own row; 0 and rows outside the table do nothing.
void apply_magic_entry(i32 magic);
// 1 when the unit may use the item, else 0.
i32 unit_can_use(unit* u, const baseobject* item);

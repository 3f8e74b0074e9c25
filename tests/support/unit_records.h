#pragma once
// A clean world of unit, group and item records for the rule tests: every
// record zero, every item record free, no partner, no debug switch.
#include <initializer_list>

#include "items/items.h"
#include "base/types.h"
#include "units/units.h"

namespace test_support {

void reset_unit_records();

// A new item record (through alloc_item) of this category and type, new
// and identified; returns its index.
u16 new_item(i8 category, i32 type, float condition = 10.0f);
// An ammunition stack of `count` pieces.
u16 new_ammunition(i32 type, u32 count);

// A human of group 0 at `units[index]` with every attribute set to `value`
// (base and effective alike) and full health.
unit* make_human(i32 index, u8 attribute_value = 50);

// Makes every item record from index 1 on used (category 0), except those
// listed.
void fill_item_table(std::initializer_list<i32> left_free = {});

}  // namespace test_support

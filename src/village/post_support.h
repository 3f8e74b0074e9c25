#pragma once
// What the village posts and the trader restock work with: the unit at a
// post, the garrison and its nation, the items the stock lists name, and new
// items made for them. The world data names all of these by index, so every
// look-up here reads a bad index as "none".
#include "base/types.h"
#include "data/world_records.h"

struct unit;
struct group;
struct baseobject;

constexpr i32 nation_count = 3;

// The unit holding `post` while it can work: null when the post is vacant,
// names no unit record, or its holder is dead or dying.
unit* village_post_holder(const village* v, i32 post);
// The garrison's nation, 0-2. A village without a garrison, or one whose
// nation is none of the three, counts as nation 0.
i32 village_nation(const village* v);

// The live item a stock entry names; null for an empty entry and for one
// naming a free record or an index outside the table.
baseobject* stock_item(u16 entry);

// A new item record of this category and type, identified, without magic,
// bane or poison, its condition and max condition 0 (a reused record keeps
// nothing of its last item); null when every record is in use.
baseobject* make_item(i8 category, i32 type);
// As make_item, for weapons and armour: condition and max condition are the
// kind's new condition.
baseobject* make_gear(i8 category, i32 type);

// One step of a village clock: the clock less one, never wrapping below the
// smallest value.
i32 count_down(i32 clock);

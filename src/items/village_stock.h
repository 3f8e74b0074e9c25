#pragma once
// The stock list a village trade shows, by the partner's post: the healer's
// shelf (healer list entries 3-24: entry 25 is never offered), the
// merchant's 32 goods, the smith's 39 stock entries.
#include "base/types.h"
#include "data/world_records.h"

// How many entries the post's list has; 0 for a post that shows none.
i32 village_stock_size(i32 post);
// Entry k (below the size) of the post's list.
u16 village_stock_entry(const village& v, i32 post, i32 k);
void set_village_stock_entry(village& v, i32 post, i32 k, u16 item);

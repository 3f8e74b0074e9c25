#pragma once
// The restock written out draw by draw in the order its rules give, on a
// copy of the generator: what each entry should receive for a seed, so the
// tests can check every draw's result.
#include "data/world_records.h"
#include "base/types.h"

namespace test_support {

struct expected_goods {
    bool made = false;
    i32 category = 0;
    i32 type = 0;
    u16 enchant_levels = 0;
};

struct expected_restock {
    bool jar[26] = {};             // healer entries that get a new jar
    expected_goods goods[32];      // merchant entries that get a new item
    u32 seed_after = 0;
};

// For a village whose healer and merchant entries hold items where
// `before` names one (entries 14-31 are renewed whatever they hold), with
// room for every item.
expected_restock model_restock(u32 seed, i32 hero_level, i32 nation, const village& before);

}  // namespace test_support

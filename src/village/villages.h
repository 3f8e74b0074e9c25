#pragma once
// The villages of the world: each is tied to one location, keeps its
// defenders' group, treasury, buildings, five posts and their stocks.
#include "base/types.h"
#include "data/world_records.h"

struct unit;

// The posts of `specialist`; `village_role` answers post + 1.
enum village_post : i32 {
    post_headman = 0,
    post_healer = 1,
    post_merchant = 2,
    post_smith = 3,
    post_commander = 4,
};

// `village_flags`. The three hostility bits are set and cleared together;
// the clan bit alone means the village sides with the desert clan.
constexpr u8 village_hostile = 0x15;
constexpr u8 village_sides_with_clan = 0x10;
constexpr u8 village_deal = 0x20;
constexpr u8 village_taken = 0x80;

// The village of the current location, or null.
extern village* current_village;

// The first village of `villages` whose location is `location`; null for
// none and for a number that names no location.
village* find_village(i32 location);
// The unit's post in the village of its group's location: 1 headman, 2
// healer, 3 merchant, 4 smith, 5 commander; 0 for none.
i32 village_role(const unit* u);

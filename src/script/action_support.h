#pragma once
// Small pieces the action operations share.
#include <algorithm>
#include <cstdint>

#include "base/types.h"

struct unit;
struct group;

// A sum of coins or points kept within the 32 bits of its field.
inline i32 add_saturated(i32 value, i64 delta) {
    return static_cast<i32>(std::clamp<i64>(static_cast<i64>(value) + delta, INT32_MIN, INT32_MAX));
}

// The speaker's group; null without a speaker or when its group index names
// no group.
group* speaker_group();

// While the exchange screen is open its rows are working copies: an item
// that leaves the world leaves them too, so that no row names a freed record.
void forget_item_in_exchange_rows(u16 item);

// The victory video: "WIN" + the class in decimal + ".AVI" for an odd
// class, else "WINM.AVI".
constexpr i32 victory_video_name_size = 16;
void victory_video_name(i32 hero_class, char (&name)[victory_video_name_size]);

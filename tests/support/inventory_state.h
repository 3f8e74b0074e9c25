#pragma once
// A clean state for the item-move tests: a party of two humans on a
// location (the hero, current and shown on the doll, and one member), no
// item on the pointer, nothing laid on the mixing place, no exchange open,
// no partner, the game screen with empty draw lists.
#include <string>

#include "base/types.h"

struct unit;

namespace test_support {

constexpr i32 inventory_location = 7;
constexpr i32 hero_row = 40, hero_col = 10;
constexpr i32 member_row = 40, member_col = 12;

void reset_inventory_state();
// The party's second member (units[1]).
unit* party_member();
// Whether the text was queued for the status line since the last reset.
bool status_text_shown(const char* text);

}  // namespace test_support

#pragma once
// The look-ups many script operations share: a person by number, the
// speaker or a person, and an item type in a bag.
#include "base/types.h"

struct unit;

// The person number of a unit that is nobody in the story.
constexpr i32 no_person_id = 255;

// The first member, over the groups 0-252 that stand on a location (sides
// non-zero, location 1-99), whose person number is n; null when none is, or
// when the first one found cannot act (the search stops there). A number
// that names no person (negative, or 255 and above) finds nobody.
unit* find_person(i32 n);
// The speaker for 0, else find_person(n).
unit* person_or_speaker(i32 n);
// 1 + the bag slot of the unit's first item of type t, 0 when it has none.
i32 find_bag_item(const unit* u, i32 t);

#pragma once
// A small world for the action tests: the party of the hero and one member
// (records 0-1) on location 7, a village there whose defenders (group 3,
// records 10-12, room for five) hold the healer's and the merchant's posts,
// and a band of three strangers (group 5, records 20-22). Everyone stands
// on a cell of their own, marked on the cell map; the hero and the member
// are selected, the hero is current. The script acts for the village, with
// no speaker yet.
#include "base/types.h"

struct unit;
struct village;

namespace band_world {

constexpr i32 here = 7;
constexpr i32 village_group = 3, band_group = 5;
constexpr i32 villager_first = 10, villager_count = 3, village_capacity = 5;
constexpr i32 band_first = 20, band_count = 3;
constexpr i32 healer_record = 11, merchant_record = 12;

void reset();

unit* member();              // the hero's companion, record 1
unit* villager(i32 k);       // defender k, record 10 + k
unit* stranger(i32 k);       // band member k, record 20 + k
village& the_village();

// The unit id the unit's cell holds (0 nobody).
i32 occupant_of(const unit* u);
// The cell at (row, col) of the k-th unit placed by the world.
void stand_at(unit* u, i32 row, i32 col);

}  // namespace band_world

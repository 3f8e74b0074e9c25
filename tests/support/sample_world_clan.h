#pragma once
// The desert clan of the sample world, the Yellow Dogs of the Desert, and
// the hamlet their raiders come for, named once for the writers of the
// world database and the world map and for the tests.
//
// The clan keeps a band at its palace (location 30) and one at its camp
// (location 18); while both stand the clan sends its raider parties, each a
// fresh copy of one of seven template bands (locations 140-146, every
// template followed by the group slot its copy is made in). Their swords
// and arrows carry poison and each raider a flask of brew. Three parties
// ride out: the first comes down the road to the hamlet of Dubki east of
// the meadow and, the hamlet's three folk being no match for it, takes it;
// the other two roam the meadow around Kiringholm, where the party may meet
// them and where Kiringholm's garrison beats them off should they come to
// the village.
// Every world cell but the meadow and the hamlet's road is closed to them.
#include "base/types.h"

namespace fixture {
struct world_db_contents;
}

namespace sample_world {

class item_maker;

namespace clan {

constexpr i32 palace = 30, camp = 18;
constexpr i32 hamlet = 16;  // "Дубки"
// The hamlet's icon cell (the world map places it there) and the two cells
// of the road that leads to it from the west.
constexpr i32 hamlet_row = 11, hamlet_col = 14;
constexpr i32 road_row = 11, road_first_col = 12, road_last_col = 13;

// The raider parties: the road party sets out at the road's west end, one
// pass in 120 on average (some two and a half minutes of play), and walks
// the road to the hamlet; the meadow party sets out at the meadow's east
// side, one pass in 100 (two minutes); the scouts at its south-east corner,
// seldom (one pass in 1000).
constexpr i32 road_party = 0, meadow_party = 1, scouts_party = 2;
constexpr i32 road_threshold = 9916, meadow_threshold = 9899, scouts_threshold = 9989;
constexpr i32 meadow_start_row = 11, meadow_start_col = 4;
constexpr i32 scouts_start_row = 12, scouts_start_col = 5;

// Groups and unit records.
constexpr i32 hamlet_group = 8, palace_group = 9, camp_group = 10;
constexpr i32 first_template_group = 11;  // template k at 11 + 2k, its copy at 12 + 2k
constexpr i32 template_count = 7;
constexpr i32 first_hamlet_unit = 200, first_palace_unit = 210, first_camp_unit = 215;
constexpr i32 first_template_unit = 220;  // template k from 220 + 6k, its copy from 223 + 6k
constexpr i32 template_members_max = 3;

// The raiders' faction; they fall on the player's party and the thicket's
// bands on sight.
constexpr u8 raiders_side = 0x08;
// The poison a raider's sword gives with its first blows (a dose less with
// each), the poison of every arrow that strikes, and the brew each carries.
constexpr u16 sword_poison = 4, arrow_poison = 2;
constexpr float brew_potency = 2.0f;

}  // namespace clan

// The clan's bands at home, the templates with their copy slots, and the
// two parties.
void add_desert_clan(fixture::world_db_contents& world, item_maker& make);
// Dubki's village record and its three folk.
void add_hamlet(fixture::world_db_contents& world, item_maker& make);

}  // namespace sample_world

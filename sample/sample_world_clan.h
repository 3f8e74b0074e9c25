#pragma once
// The desert clan of the sample world, the Yellow Dogs of the Desert, and
// the hamlet their raiders come for, named once for the writers of the
// world database and the world map and for the tests.
//
// The clan keeps a band at its palace (location 30) and one at its camp
// (location 18), east of Dubki at the end of a sand track; while both stand
// the clan sends its raider parties, each a
// fresh copy of one of seven template bands (locations 140-146, every
// template followed by the group slot its copy is made in). They are light
// riders in yellow, quick to strike and quick to fall, their swords
// poisoned and each with a flask of brew. Three parties ride out: the first
// comes down the road to the hamlet of Dubki east of the meadow and, the
// hamlet's three folk being no match for it, takes it (once Dubki has gone
// over to the clan, the riders come into it without a fight); the other two roam
// the heath on the meadow's east side, where the party may meet them. The
// thicket's bands keep away from the heath, so the thicket is empty but
// for the party and the raiders when the party is taken there from it.
// Every world cell but the heath and the hamlet's road is closed to the
// raiders. The camp is a village of the clan's own, its band the garrison
// (sample_world_camp.h): a party that makes it give up and sends its men
// away (they leave when told to once they have given up) has beaten the
// clan off, and no party rides out any more.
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
// The camp's icon cell: the sand track leads on east to it from Dubki.
constexpr i32 camp_row = 11, camp_col = 17;
// The village records of the hamlet and the camp (Kiringholm's is 0).
constexpr i32 hamlet_village = 1, camp_village = 2;
// The camp's men speak for the clan once they have given up.
constexpr i32 clansman_person = 25;

// The heath: the meadow's cells in these rows and columns but the forest
// road's (sample_world_map.h), of a terrain whose garrisons the sample
// world has none of.
constexpr i32 heath_rows[2] = {9, 12}, heath_cols[2] = {3, 5};  // inclusive
constexpr u8 heath_terrain = 3;

// The raider parties: the road party sets out at the road's west end, one
// pass in 120 on average (some two and a half minutes of play), and walks
// the road to the hamlet; the heath party sets out in the heath's middle,
// one pass in 100 (two minutes); the scouts at its south-east corner,
// seldom (one pass in 1000).
constexpr i32 road_party = 0, heath_party = 1, scouts_party = 2;
constexpr i32 road_threshold = 9916, heath_threshold = 9899, scouts_threshold = 9989;
constexpr i32 heath_start_row = 10, heath_start_col = 4;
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
// each), and the brew each carries.
constexpr u16 sword_poison = 3;
constexpr float brew_potency = 2.0f;

}  // namespace clan

// The clan's bands at home, the templates with their copy slots, and the
// two parties.
void add_desert_clan(fixture::world_db_contents& world, item_maker& make);
// Dubki's village record and its three folk, who keep to the hamlet and
// fall on strangers there (sample_world_hamlet.h).
void add_hamlet(fixture::world_db_contents& world, item_maker& make);
// The camp's village record, its band the garrison, which keeps to the camp
// and falls on strangers there (sample_world_camp.h).
void add_camp(fixture::world_db_contents& world, item_maker& make);

}  // namespace sample_world

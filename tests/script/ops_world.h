#pragma once
// A small world for the script operation tests: the hero's party of three,
// a band of three persons (the speaker among them) and a village with its
// defenders, all standing on one location; and a snapshot of everything an
// operation may change, so that a test can say what it changed and see that
// nothing else did.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/world_records.h"
#include "base/types.h"
#include "units/units.h"

namespace ops_world {

// The location everything stands on: it has a village and a ship's mooring.
constexpr i32 here = 4;
// A place without mooring or village.
constexpr i32 bare_place = 7;

// Records: the party from units[0], the band from units[10] (group 1), the
// village's defenders from units[20] (group 2, room for five).
constexpr i32 party_first = 0, party_size = 3;
constexpr i32 band_group = 1, band_first = 10, band_size = 3;
constexpr i32 defenders_group = 2, defenders_first = 20, defenders_size = 2, defenders_room = 5;
// Person numbers: the band's members 20, 21, 22, the defenders 30, 31.
constexpr i32 band_person = 20, defender_person = 30;
// Where everything stands: member k of a group in row 60 + 2k, its column
// 40 for the party, 50 for the band, 70 for the defenders.
constexpr i32 first_row = 60;
constexpr i32 party_col = 40, band_col = 50, defenders_col = 70;
// Point k of the band and of the defenders lies at row 100 + k, column 20 + k.
constexpr i32 point_row = 100, point_col = 20;
constexpr i32 start_ticks = 1000;

// Builds the world: the script acts in the village of `here` with band
// member 0 as the speaker; no exit zones, raider parties, quest states or
// waits; the generator seeded with 1.
void reset();
// Puts back the globals the world set to what the other tests expect.
void clear();

unit* party_member(i32 k);
unit* band_member(i32 k);
unit* defender(i32 k);
village& the_village();
// Adds an exit zone (a 2 x 2 rectangle of `here`); its index.
i32 add_zone(i8 target, u8 facing, u16 entry_row, u8 entry_col);

// Calls operation `op` through the interpreter's table.
i32 run_op(i32 op, i32 argument);

// The globals of the script, the screen and the travel, as numbers (a
// pointer as its record number, -1 for null).
struct global_values {
    i64 speaker, script_village, script_location, script_wait, fade_level, fade_step, travel_request,
        current_location, current_village, panel_mode, ship_location, location_left, reputation, random_seed,
        current_unit, selected_count;
    bool operator==(const global_values&) const = default;
};

// Everything the operations 0-41 and 72-92 read or write.
struct snapshot {
    std::vector<u8> units, groups, items, villages, raiders, quest_states, cells, world_map, visited, zones;
    global_values globals;
};
snapshot take_snapshot();
// What differs between the two, record by record ("units[10] groups[1]
// speaker"); "" when nothing does.
std::string differences(const snapshot& expected, const snapshot& actual);

// In an expected snapshot: the record as it now is in the world.
void accept_unit(snapshot& s, const unit* u);
void accept_group(snapshot& s, i32 g);
void accept_random_draws(snapshot& s);
// Reads and writes one record of a snapshot.
unit& unit_in(snapshot& s, i32 index);
group& group_in(snapshot& s, i32 g);
village& village_in(snapshot& s);

// One operation on the world: arranged, run, its result, and what it changed
// (made to the snapshot taken before it ran; nothing when `expect` is empty).
struct op_case {
    std::string what;
    std::function<void()> arrange;
    i32 op, argument, result;
    std::function<void(snapshot&)> expect = {};
};
// Runs each case on a fresh world and sees that the world is the snapshot
// taken before, with the expected changes and no others.
void expect_cases(const std::vector<op_case>& cases);

class OpsWorld : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { clear(); }
};

}  // namespace ops_world

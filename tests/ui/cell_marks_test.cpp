// The check of the cell marks that the click fuzz and the soak make after
// every step: it names an able unit whose cell does not hold its mark and a
// mark that names nobody standing there, and lets a dying unit go unmarked.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/click_invariants.h"
#include "support/start_state.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/locations.h"

namespace {

using namespace test_support;

constexpr i32 place = 5;

// The hero at 10,10 and his companion at 10,12 on location 5, and a band of
// one at 30,30, every one of them marked.
class CellMarks : public ::testing::Test {
protected:
    void SetUp() override {
        clear_world_records();
        std::memset(cell_map, 0, sizeof cell_map);
        current_location = place;
        groups[0] = group{};
        groups[0].count = 2;
        groups[0].location_id = place;
        groups[3].first_unit = 40;
        groups[3].count = 1;
        groups[3].location_id = place;
        stand(0, 0, 10, 10);
        stand(1, 0, 10, 12);
        stand(40, 3, 30, 30);
    }
    void TearDown() override {
        std::memset(cell_map, 0, sizeof cell_map);
        clear_world_records();
        current_location = 0;
    }
    static void stand(i32 index, u8 band, u8 row, u8 col) {
        unit& u = units[index];
        u.group_index = band;
        u.row = row;
        u.col = col;
        cell_add_occupant(row, col, index + 1);
    }
};

TEST_F(CellMarks, EachFaultIsNamedAndADyingUnitMayGoUnmarked) {
    struct change {
        const char* name;
        std::function<void()> apply;
        std::string faults;
    };
    const change changes[] = {
        {"none", [] {}, ""},
        {"the companion's mark wiped", [] { cell_clear_occupant(10, 12); },
         "units[1] is not marked on its cell 10,12 (it holds unit 0)\n"},
        {"the band's member stepped on without his mark moving",
         [] {
             units[40].row = 31;
         },
         "units[40] is not marked on its cell 31,30 (it holds unit 0)\n"
         "cell 30,30 is marked for unit 41, who is not there\n"},
        {"a mark left for nobody", [] { cell_add_occupant(50, 50, 7); },
         "cell 50,50 is marked for unit 7, who is not there\n"},
        {"the band's member dying, his mark gone",
         [] {
             units[40].action = action_dying;
             cell_clear_occupant(30, 30);
         },
         ""},
        {"the band's member removed, his mark kept", [] { units[40].kind = kind_removed; },
         "cell 30,30 is marked for unit 41, who is not there\n"},
        {"the band gone to another place, its mark kept", [] { groups[3].location_id = place + 1; },
         "cell 30,30 is marked for unit 41, who is not there\n"},
        {"the party on the world map, a mark wiped",
         [] {
             current_location = -1;
             cell_clear_occupant(10, 12);
         },
         ""},
    };
    for (const change& c : changes) {
        SetUp();
        c.apply();
        EXPECT_EQ(cell_mark_faults(), c.faults) << c.name;
    }
}

}  // namespace

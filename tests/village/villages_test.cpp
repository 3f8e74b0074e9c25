// Which village a location has, and which post a unit holds there.
#include "village/villages.h"

#include <gtest/gtest.h>

#include "data/world_database.h"
#include "support/location_state.h"
#include "units/units.h"

using namespace test_support;

namespace {

class Villages : public ::testing::Test {
protected:
    void SetUp() override {
        reset_location_state(-1);
        villages[2].location = 12;
        villages[5].location = 30;
        villages[6].location = 30;
        groups[4].location_id = 30;   // the garrison of the village at 30
        groups[4].first_unit = 100;
        groups[4].count = 6;
        groups[9].location_id = 44;   // a place without a village
        village& v = villages[5];
        v.specialist[post_headman] = 100;
        v.specialist[post_healer] = 102;
        v.specialist[post_merchant] = 103;
        v.specialist[post_smith] = 104;
        v.specialist[post_commander] = 105;
    }
};

TEST_F(Villages, AVillageIsFoundByItsLocation) {
    EXPECT_EQ(find_village(12), &villages[2]);
    EXPECT_EQ(find_village(30), &villages[5]);  // the first of two
    EXPECT_EQ(find_village(44), nullptr);
    // Unused records carry location 0, which is no place.
    EXPECT_EQ(find_village(0), nullptr);
    EXPECT_EQ(find_village(-1), nullptr);
    EXPECT_EQ(find_village(30 + 256), nullptr);
}

TEST_F(Villages, APostIsFoundByTheUnitsIndexInItsGroupsVillage) {
    const struct {
        const char* who;
        i32 unit, group;
        i32 role;
    } cases[] = {
        {"headman", 100, 4, 1},
        {"healer", 102, 4, 2},
        {"merchant", 103, 4, 3},
        {"smith", 104, 4, 4},
        {"commander", 105, 4, 5},
        {"a garrison member without a post", 101, 4, 0},
        {"a unit of a place without a village", 103, 9, 0},
        {"a unit of a group outside the table", 103, 255, 0},
    };
    for (const auto& c : cases) {
        units[c.unit].group_index = static_cast<u8>(c.group);
        EXPECT_EQ(village_role(&units[c.unit]), c.role) << c.who;
    }
}

TEST_F(Villages, AVacantPostIsNotTheHeros) {
    // A vacant post holds 0, which is also the hero's index.
    villages[5].specialist[post_smith] = 0;
    units[0].group_index = 4;
    EXPECT_EQ(village_role(&units[0]), 0);
}

}  // namespace

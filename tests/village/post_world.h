#pragma once
// A small world for the village posts and the restock: village 2 at
// location 12, its garrison (group 5, nation 1) in units 100-107: three
// fighters first, then the holders of the five posts; humans of level 1
// with every attribute 50, nothing in any stock, no raiders, the map panel
// open and the hero at level 1.
#include <gtest/gtest.h>

#include "data/world_records.h"
#include "base/types.h"

struct unit;
struct group;
struct baseobject;

namespace test_support {

constexpr i32 village_location = 12;
constexpr i32 garrison_index = 5;
constexpr i32 garrison_first = 100;
constexpr i32 garrison_size = 8;
constexpr i32 garrison_nation = 1;
constexpr i32 first_fighter = garrison_first;
constexpr i32 first_post_holder = garrison_first + 3;

class SpecialistWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static village& the_village();
    static group& garrison();
    static unit& holder(i32 post);
    static unit& fighter(i32 k);  // 0-2
    // Every place names each item in use exactly once.
    static void expect_census_clean();
};

// A potion or ingredient of this type and potency.
u16 new_potion(i32 type, float potency);
// A weapon or armour piece in the condition of its kind, category by type.
u16 new_gear(i32 type);
// Every free record keeps a condition and max condition of its old item.
void leave_old_values_in_free_records();
// Items in use in the whole table.
i32 items_in_use();
// A seed whose next draw, taken modulo n, is `wanted`.
u32 seed_drawing(i32 n, i32 wanted);

}  // namespace test_support

#include <gtest/gtest.h>

#include "support/item_references.h"
#include "support/location_world.h"
#include "world/enter_location.h"
#include "world/locations.h"

namespace {

using namespace location_world;

class RoundTrip : public location_world_test {};

TEST_F(RoundTrip, Smoke) {
    populate_rich_world(garrison_place);
    ASSERT_TRUE(write_map(garrison_place, rich_map()));
    current_location = garrison_place;
    EXPECT_EQ(test_support::item_reference_faults(), "");
    ASSERT_EQ(enter_location(0), 1);
    EXPECT_EQ(test_support::item_reference_faults(), "");
    leave_location(garrison_place);
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

}  // namespace

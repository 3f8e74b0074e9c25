/*
 * Each test starts on the small world with places: its data files are written and started, and its
 * records reset; a place is entered by writing its map, then making it the current location.
 */
#include "support/harness/location_world_test.h"

#include <gtest/gtest.h>

#include "world/enter_location.h"
#include "world/locations.h"

namespace location_world {

void location_world_test::SetUp() {
    data_files_test::SetUp();
    ASSERT_TRUE(write_data_files(dir()));
    ASSERT_EQ(start_up(), 1);
    reset_world();
}

i32 location_world_test::enter_place(i32 location, const fixture::location_map_contents& map, i32 restoring) {
    EXPECT_TRUE(write_map(location, map));
    current_location = location;
    return enter_location(restoring);
}

}  // namespace location_world

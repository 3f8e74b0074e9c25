#pragma once
// A test base on the small world with places to enter and leave
// (support/location_world.h): its data files are written and started, and
// its records reset, before each test.
#include "base/types.h"
#include "support/harness/startup_harness.h"
#include "support/location_world.h"

namespace location_world {

class location_world_test : public fixture::data_files_test {
protected:
    void SetUp() override;
    // Writes the map of `location` and enters it; the entry's result.
    static i32 enter_place(i32 location, const fixture::location_map_contents& map = blank_map(), i32 restoring = 0);
};

}  // namespace location_world

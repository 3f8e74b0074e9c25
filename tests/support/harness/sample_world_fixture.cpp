#include "support/harness/sample_world_fixture.h"

#include <cstring>

#include "data/world_database.h"
#include "items/ground_piles.h"
#include "shell/winmain.h"
#include "support/location_state.h"
#include "support/sample_run.h"

namespace test_support {

void sample_world_test::SetUp() {
    data_files_test::SetUp();
    reset_location_state(-1);  // no location entered: a whole run leaves its last one
    std::strcpy(data_dir, sample_world_folder().path().c_str());
    ASSERT_EQ(start_up(), 1) << exit_message;
    ASSERT_EQ(load_world(0), 1) << exit_message;
    // A new world stands on no location yet: piles a test before left on
    // one name records of another world.
    std::memset(location_piles, 0, sizeof location_piles);
    location_pile_count = 0;
}

}  // namespace test_support

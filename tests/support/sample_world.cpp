#include "support/sample_world.h"

#include "support/startup_set.h"

namespace fixture {

// Until the drawn set exists, the smallest start-up set stands in.
bool write_sample_world(const std::string& folder) { return write_startup_set(folder); }

}  // namespace fixture

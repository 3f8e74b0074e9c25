// Headless files: the real files of the host, with the failures a test
// injects (a full disk, a size limit, a sync or a rename that fails).
#include "platform/file_faults.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"

namespace plat::headless {

void reset_files() { injected_file_faults() = file_faults{}; }
void set_disk_space(std::size_t bytes) { injected_file_faults().disk_space = bytes; }
void set_file_size_limit(std::size_t bytes) { injected_file_faults().file_size_limit = bytes; }
void fail_file_sync(bool fail) { injected_file_faults().fail_sync = fail; }
void fail_file_rename(bool fail) { injected_file_faults().fail_rename = fail; }

}  // namespace plat::headless

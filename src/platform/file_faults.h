#pragma once
// What writing files may meet besides success, set by a backend: a disk that
// fills up, a limit on a file's size, a sync or a rename that fails. The
// game's own backend sets none of them; the headless backend lets tests
// inject them (platform/headless/headless.h).
#include <cstddef>
#include <limits>

namespace plat {

struct file_faults {
    static constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();
    std::size_t disk_space = no_limit;       // bytes the disk still takes
    std::size_t file_size_limit = no_limit;  // the most bytes one file may hold
    bool fail_sync = false;
    bool fail_rename = false;
};

file_faults& injected_file_faults();

}  // namespace plat

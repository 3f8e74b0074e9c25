#pragma once
// Whole runs of the program on the sample world, driven by scripted input on
// the headless machine: reset, post the input, run until the fake clock
// reaches the end.
#include <cstdint>

#include "shell/find_rect.h"
#include "shell/types.h"
#include "support/shell_harness.h"

namespace test_support {

// The sample world, written once for the whole test program.
const temp_folder& sample_world_folder();
// A fresh shell and an empty settings file (every default); post the run's
// input after it.
void start_sample_run();
// A left click at the centre of the rectangle, as the player would make it:
// the pointer arrives at `at`, the button goes down 40 ms later and up 40 ms
// after that.
void post_click(std::uint32_t at, const screen_rect& r);
// Runs the program in the sample world's folder until the fake clock reaches
// `end` with nothing left to do, and returns WinMain's result. The working
// folder and the built-in fonts are put back and the pool is destroyed; the
// game's state stays for the caller to read.
i32 run_sample_world(std::uint32_t end);
// A hash of the visible screen.
u64 screen_hash();

}  // namespace test_support

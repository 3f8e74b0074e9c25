#pragma once
// Whole runs of the program on the sample world, driven by scripted input on
// the headless machine: reset, post the input, run until the fake clock
// reaches the end.
#include <cstdint>
#include <functional>
#include <string>

#include "shell/find_rect.h"
#include "base/types.h"
#include "support/shell_harness.h"

namespace test_support {

// The sample world as drawn once for the whole test program, or, when the
// test command has drawn it already, the folder it names in
// HEDRAN_TEST_SAMPLE_WORLD. Only to be read.
const std::string& written_sample_world();
// Copies it into a folder (which the caller may then write into); false
// when it could not.
bool copy_sample_world(const std::string& to);
// A copy of the sample world in a folder of its own, made once for the whole
// test program.
const temp_folder& sample_world_folder();
// A fresh program (reset_program) and an empty settings file (every
// default); post the run's input after it.
void start_sample_run();
// A left click at the centre of the rectangle, as the player would make it:
// the pointer arrives at `at`, the button goes down 40 ms later and up 40 ms
// after that.
void post_click(std::uint32_t at, const screen_rect& r);
// The same click at a screen point.
void post_click_at(std::uint32_t at, i32 x, i32 y);
// A double click at a screen point as the window system reports it: press,
// release, the double click's press, release, 20 ms apart from `at`.
void post_double_click_at(std::uint32_t at, i32 x, i32 y);
// A key pressed at `at` and let go 40 ms later.
void post_key(std::uint32_t at, std::uint32_t key);
// A key pressed with Ctrl held: Ctrl stays down for 300 ms, so the tick
// that reads the key sees it held.
void post_ctrl_key(std::uint32_t at, std::uint32_t key);
// From the main menu: new game, the first hero picked, a point of strength
// raised and the game started, the start button clicked at `start_at` (from
// 2600 on); the first tick of the game comes some 100 ms later.
void post_new_game(std::uint32_t start_at);
// Calls `look` after every tick of the next run (a tick draws its frame, so
// the screen then shows that tick), with the fake time the tick came at; it
// may read the game's state and the screen. Set before `run_sample_world`,
// which stops the watching when the run ends.
void watch_ticks(std::function<void(std::uint32_t at)> look);
// Runs the program in the sample world's folder until the fake clock reaches
// `end` with nothing left to do, and returns WinMain's result. The working
// folder and the built-in fonts are put back and the pool is destroyed; the
// game's state stays for the caller to read.
i32 run_sample_world(std::uint32_t end);
// A hash of the visible screen.
u64 screen_hash();

}  // namespace test_support

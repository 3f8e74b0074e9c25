#pragma once
// Shared state put back as the program has it when it starts, for fixtures
// that rely on it: an earlier test in the same program (a whole run above
// all) leaves it elsewhere.

namespace test_support {

// The view at map (0, 0), without limits or offsets.
void reset_camera();

// Every setting off and no fonts chosen, as before the settings file is read.
void clear_settings();

// Every unit, group and item record zero, as before a game is loaded, with
// the hero and the player's group the first records.
void clear_world_records();

// All of the above, no fade, and a fresh shell (reset_shell): the state a
// whole run of the program starts from.
void reset_program();

}  // namespace test_support

#pragma once
// The data loaded once at start-up, and the archives that stay open for the
// whole run.
#include "shell/types.h"

// Loads the start-up data; 0 after a missing file (exit_program was called).
i32 load_game_data();
// Closes OBJECTS.RES, SOUNDS.RES and VOICES.RES where they are open.
void close_run_archives();

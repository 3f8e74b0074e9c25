#pragma once
// What the user is told when the run ends, and the process's status.
#include "base/types.h"

// Nothing and status 0 after a normal stop. After a fatal data error, the
// stop's message as it stands and the data folder the game looked in. After
// a start-up that failed before any data was read, "The game could not
// start" with the reason. `out` gets the text (empty for none); returns the
// status, 1 for every failure.
i32 describe_stop(i32 started, char* out, u32 size);

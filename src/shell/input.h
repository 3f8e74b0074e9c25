#pragma once
// The window procedure, which keeps the input state for the tick and the
// interface.
#include "base/types.h"
#include "platform/platform.h"
#include "ui/input_state.h"

u32 window_proc(plat::window_handle window, u32 message, u32 wparam, u32 lparam);

// Takes the next key off the ring; 0 when it is empty.
u32 read_key();
// Clears the whole input state (start-up and tests).
void reset_input_state();

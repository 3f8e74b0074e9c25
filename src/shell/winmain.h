#pragma once
// Program start, the message loop and the stop.
#include "base/process.h"
#include "base/types.h"
#include "data/game_state.h"
#include "platform/platform.h"
#include "ui/input_state.h"

extern u8 loop_running;
extern u8 app_active;
// Why the start-up failed before the data could be read (the window, the
// memory pool or the display), for the user; "" otherwise.
extern char start_failure[256];

// The game tick comes at most this often.
constexpr u32 tick_interval_ms = 78;

// The entry point: brings every service up in order and runs the loop.
// Returns 1 after a normal stop, 0 when the start-up fails.
i32 WinMain(int show_command);
// The loop that drives the game: dispatches messages and, when idle, sends
// the delayed single click and the game tick.
void run_message_loop();

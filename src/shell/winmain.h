#pragma once
// Program start, the message loop and the stop.
#include "platform/platform.h"
#include "shell/types.h"

extern plat::window_handle main_window;
extern u8 loop_running;
extern u8 app_active;
extern i32 quit_requested;
extern char exit_message[256];
extern i32 exit_code;
extern u32 half_double_click_time;
extern u32 loop_time;
extern char data_dir[256];
extern char voice_rate_dir[256];
extern char text_buffer[4096];

// The game tick comes at most this often.
constexpr u32 tick_interval_ms = 78;
constexpr i32 exit_code_fatal = 0x10;

// The entry point: brings every service up in order and runs the loop.
// Returns 1 after a normal stop, 0 when the start-up fails.
i32 WinMain(int show_command);
// Asks the running program to stop and releases the run-time resources at
// once. The caller must give up what it was doing.
void exit_program(const char* message, i32 code);
// The loop that drives the game: dispatches messages and, when idle, sends
// the delayed single click and the game tick.
void run_message_loop();

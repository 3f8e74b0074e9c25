#pragma once
// The services of the running process that every layer may need: where the
// data files lie, the shared text scratch, and the stop with its message and
// code. They sit below the data loaders, so a loader can report a fatal data
// error without knowing the shell that runs the program.
#include "base/types.h"

extern char data_dir[256];        // prefix of every data file path; "" = the working folder
extern char voice_rate_dir[256];  // prefix of the voice-rate file
extern char text_buffer[4096];    // shared scratch for paths and texts
extern i32 quit_requested;        // set by exit_program; the next message ends the run
extern char exit_message[256];
extern i32 exit_code;

// The codes of exit_program: the player's own exit, and a fatal data error.
constexpr i32 exit_code_normal = 0;
constexpr i32 exit_code_fatal = 0x10;

// Asks the running program to stop and releases the run-time resources at
// once. The caller must give up what it was doing.
void exit_program(const char* message, i32 code);

// What lasts for the whole run (the memory pool, the open archives, the video
// service) registers how it is released; the stop releases everything
// registered, in the order of registration. Registering the same function
// again changes nothing. Each release must do nothing when there is nothing
// left to release, so releasing twice is harmless.
using release_function = void (*)();
void release_at_stop(release_function release);
void release_run_resources();
// While set, exit_program releases nothing: the fuzz targets keep their pool
// and archives from one input to the next and put them in order themselves.
void keep_run_resources_at_stop(bool keep);

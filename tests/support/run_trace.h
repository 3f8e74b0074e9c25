#pragma once
// A trace of whole runs, to show that a change of the code's shape left every
// run as it was. With HEDRAN_TRACE_DIR set, each run of the sample world
// writes one line per delivered message into <dir>/<program>.<n>.trace (n
// counts the runs of the program from 1): the message, a hash of the screen,
// the random seed, a hash of the world's records, the game's mode, panel,
// selected member and status line, and a hash of the sound buffers. Two
// builds traced with the same tests in the same order write the same files.
namespace test_support {

// Starts tracing the next run when HEDRAN_TRACE_DIR is set; nothing else.
void trace_run_if_asked();
// Ends the trace of the run (closes its file).
void end_run_trace();

}  // namespace test_support

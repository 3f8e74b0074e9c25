#include "base/process.h"

#include <cstdlib>
#include <cstring>

char data_dir[256] = "";
char voice_rate_dir[256] = "";
char text_buffer[4096] = "";
i32 quit_requested = 0;
char exit_message[256] = "";
i32 exit_code = 0;

namespace {

// The pool, the archives and the video service: room to spare.
constexpr i32 release_capacity = 8;
release_function releases[release_capacity];
i32 release_count = 0;
bool keep_at_stop = false;

}  // namespace

void release_at_stop(release_function release) {
    for (i32 i = 0; i < release_count; ++i)
        if (releases[i] == release) return;
    // Only a handful of things last for the whole run; more is a mistake in
    // the program, not in its data.
    if (release_count == release_capacity) std::abort();
    releases[release_count++] = release;
}

void release_run_resources() {
    for (i32 i = 0; i < release_count; ++i) releases[i]();
}

void keep_run_resources_at_stop(bool keep) { keep_at_stop = keep; }

void exit_program(const char* message, i32 code) {
    quit_requested = 1;
    if (!keep_at_stop) release_run_resources();
    exit_code = code;
    std::strncpy(exit_message, message ? message : "", sizeof exit_message - 1);
    exit_message[sizeof exit_message - 1] = '\0';
}

/*
 * Builds the text shown when the run ends and returns the process status. A data error's message
 * is given with the data folder, and a start-up failure with its reason.
 */
#include "shell/stop_report.h"

#include <cstdio>

#include "base/process.h"
#include "platform/platform.h"
#include "shell/winmain.h"

i32 describe_stop(i32 started, char* out, u32 size) {
    // With no room for any text, nothing is written and the status is 1.
    if (size == 0) return 1;
    out[0] = '\0';
    // After a normal stop the text stays empty and the status is 0.
    if (started && exit_code == exit_code_normal) return 0;
    if (exit_message[0] != '\0') {
        // The message names the file; the folder tells where it was looked for.
        char folder[1024];
        // If the full path cannot be found, the folder is shown as given, or as "." when it is
        // empty.
        if (!plat::full_path(data_dir, folder, sizeof folder))
            std::snprintf(folder, sizeof folder, "%s", data_dir[0] ? data_dir : ".");
        std::snprintf(out, size, "%s\nData folder: %s\n", exit_message, folder);
    } else {
        std::snprintf(out, size, "The game could not start: %s.\n",
                      start_failure[0] ? start_failure : "no reason was given");
    }
    return 1;
}

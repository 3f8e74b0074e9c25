// The Linux entry point: runs the game and turns its stop into an exit status.
#include <cstdio>

#include "shell/stop_report.h"
#include "shell/winmain.h"

int main() {
    char report[2048];
    const i32 status = describe_stop(WinMain(1), report, sizeof report);
    if (report[0] != '\0') std::fputs(report, stderr);
    return status;
}

// The Linux entry point: runs the game and turns its stop into an exit status.
#include <cstdio>

#include "shell/winmain.h"

int main() {
    const i32 started = WinMain(1);
    if (started && exit_code == 0) return 0;
    std::fprintf(stderr, "%s\n", exit_message[0] ? exit_message : "The game could not start.");
    return 1;
}

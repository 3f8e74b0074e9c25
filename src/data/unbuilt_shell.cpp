#include <cstring>

#include "data/game_data.h"
#include "platform/platform.h"
#include "shell/winmain.h"

// TODO(unbuilt): open the run-long archives, preload the fixed sounds, reserve the
// fixed pool blocks and read GRAPH.RES, DOLL.RES, HEROES.RES, LIGHTS.RES and OBJECTS.RES.
// Until then only the first archive is looked for, so a folder without data
// stops the start as it will later.
i32 load_game_data() {
    std::strcpy(text_buffer, data_dir);
    std::strcat(text_buffer, "SOUNDS.RES");
    const plat::file_handle file = plat::file_open_read(text_buffer);
    if (file < 0) {
        exit_program("No file SOUNDS.RES", exit_code_fatal);
        return 0;
    }
    plat::file_close(file);
    return 1;
}

// TODO(unbuilt): close the archives that stay open for the whole run.
void close_run_archives() {}

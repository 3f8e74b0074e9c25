#pragma once
// The four files that start-up reads whole into memory. Each returns 1, or 0
// after exit_program: "No file X" when it is missing, "Bad file X" when it is
// shorter than its layout or names bytes beyond its end.
#include "base/types.h"

// The colour block (tile component palettes unpacked, then converted for
// 5:6:5), the cursors, the sprite directory and the sprite data.
i32 read_graph_res();
// The doll pictures; in 5:5:5 their palettes are converted from 5:6:5.
i32 read_doll_res();
// The human animation table and the frames, as stored.
i32 read_heroes_res();
i32 read_lights_res();

// Opens the display, with the click latch cleared, and shows the start-up
// picture INTRO.RES. 1 when the display is up (also without the picture), 0
// on failure.
i32 open_display();

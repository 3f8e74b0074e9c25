#include "data/unbuilt_frame.h"

// TODO(unbuilt): defined with the start-up loading of GRAPH.RES.
const rle_sprite16* cursor_images[cursor_image_count];

// TODO(unbuilt): read the length and the picture from the pictures folder and convert it for 5:6:5.
i32 load_picture(u8*, const char*) { return 0; }

// TODO(unbuilt): resolve the entry's picture offset in the screen block.
const void* interface_picture(i32) { return nullptr; }

// TODO(unbuilt): return palette_block + the entry's palette offset.
const palette16* interface_palette(i32) { return nullptr; }

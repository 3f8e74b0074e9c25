#pragma once
// Data calls of the display and the frame renderer whose real homes are not
// written yet.
#include "shell/types.h"

struct rle_sprite16;
struct palette16;

constexpr i32 cursor_image_count = 9;
// The nine cursor pictures of GRAPH.RES, indexed by the cursor code.
extern const rle_sprite16* cursor_images[cursor_image_count];

// Reads "PICS\" + name (one rle_sprite16, converted for the display) into
// buffer; 1, or 0 when the file does not exist.
i32 load_picture(u8* buffer, const char* name);
// Interface image `index` of `image_table`: its picture and the palette it is
// drawn with (null for a 16-bit picture or an index outside the table).
const void* interface_picture(i32 index);
const palette16* interface_palette(i32 index);

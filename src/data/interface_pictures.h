#pragma once
// The interface pictures: one table addresses every picture of the screens,
// and one pool block holds the picture set of the screen last entered
// (INTERF.RES for the game screen, MENU.RES, NEWHERO.RES or SAVE.RES for the
// menu screens). Single full-screen pictures come from the PICS folder.
#include "base/types.h"
#include "gfx/picture.h"

constexpr i32 image_count = 1000;
constexpr i32 interf_image_count = 498;  // entries 0-497 come from INTERF.RES
constexpr i32 menu_image_first = 498;    // MENU.RES: 498-511
constexpr i32 newhero_image_first = 503; // NEWHERO.RES: 503-511
constexpr i32 save_image_first = 510;    // SAVE.RES: 510-511
constexpr i32 arrow_image = 18;          // the scroll arrow
constexpr u32 screen_block_size = 3500000;
constexpr u32 image_offset_none = 0xFFFFFFFF;

struct image_entry {
    u32 offset;          // the picture's offset in the screen block
    u32 palette_offset;  // its palette's offset in `palette_block` (8-bit pictures)
};
static_assert(sizeof(image_entry) == 8);

extern image_entry image_table[image_count];
// The screen block (null before start-up) and how many of its bytes the
// current set fills.
extern u8* screen_block;
extern u32 screen_block_fill;
// The width of the scroll arrow; the bag strip and the exchange rows start
// right of it.
extern i32 arrow_width;

// Start-up: reserves the screen block. 1, or 0 after exit_program.
i32 reserve_screen_block();
// The block went with the pool at the stop.
void forget_screen_block();

// The screen sets. Each returns 1, or 0 after exit_program when the file is
// missing ("<path> not found") or shorter than its layout ("Bad file X").
// The game screen's set: marks the action bar for rebuilding, empties the
// draw lists, reads the table and the pictures, takes the arrow's width.
i32 load_interf_res();
// The menu: empties the draw lists, reads the background (queued at once,
// full screen) and the pictures of entries 498-511.
i32 load_menu_screen();
// Character creation: entries 503-511.
i32 load_newhero_res();
// The save and load lists: entries 510-511.
i32 load_save_res();
// The menu background at the start of the screen block while MENU.RES is
// the set held; null when it is not a whole picture.
const rle_sprite16* menu_background();

// Reads "PICS\" + name (u32 length, one rle_sprite16) into the buffer,
// converted for the display. 0 without a message when the file is missing or
// the picture does not fit in `capacity` bytes (nothing is written then).
i32 load_picture(u8* buffer, u32 capacity, const char* name);
// The same for a buffer inside the memory pool: the room is what lies
// between the buffer and the end of its pool block (or of the pool, above
// the blocks in use). A buffer outside the pool gets nothing.
i32 load_picture(u8* buffer, const char* name);

// Interface image `index`: its picture when the entry names a whole picture
// in the screen block, else null; and the palette it is drawn with (a
// palette offset outside the block names palette 0), null outside the table.
const void* interface_picture(i32 index);
const palette16* interface_palette(i32 index);
// The length in bytes of the picture interface_picture gives; 0 for none.
u32 interface_picture_length(i32 index);

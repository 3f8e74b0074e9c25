#pragma once
// The data loaded once at start-up, and the archives that stay open for the
// whole run: SOUNDS.RES and VOICES.RES (data/sound_archive.h), OBJECTS.RES
// (data/sprite_cache.h), and the pictures, animations and light maps read
// whole from GRAPH.RES, DOLL.RES, HEROES.RES and LIGHTS.RES.
#include <cstddef>

#include "base/types.h"
#include "gfx/picture.h"
#include "gfx/tint.h"

constexpr u32 colour_block_bytes = palette_count * palette_bytes;  // 131,072
constexpr i32 cursor_image_count = 9;
constexpr i32 graph_sprite_count = 1000;
constexpr i32 doll_picture_count = 1000;
constexpr i32 human_action_count = 21;
constexpr i32 human_facing_count = 8;
constexpr i32 human_anim_frames = 23;
constexpr i32 human_frame_slots = 1450;
constexpr u32 heroes_header_bytes = 19664;
constexpr i32 tile_light_mask_count = 19;

// Every human frame is 256 x 150 pixels, drawn with its origin this far left
// of and above the cell's pixel; a creature's origin is the cell's pixel.
constexpr i32 human_sprite_width = 256;
constexpr i32 human_sprite_height = 150;
constexpr i32 human_origin_dx = 127;
constexpr i32 human_origin_dy = 144;

#pragma pack(push, 1)
// A GRAPH.RES sprite: its rle_sprite8 in `sprite_data` and its palette.
struct sprite_directory_entry {
    u32 offset;          // into `sprite_data`
    u32 palette_offset;  // into `palette_block`
};

// The frames of one human action seen from one facing.
struct human_animation {
    u8 frame_count;
    u8 reserved;
    i16 frames[human_anim_frames];  // frame numbers: indices of `human_frame_pointers`
};
#pragma pack(pop)
static_assert(sizeof(sprite_directory_entry) == 8);
static_assert(sizeof(human_animation) == 48);
static_assert(offsetof(human_animation, frames) == 2);

// GRAPH.RES: the 256 palettes (`palette_block` points here), in the
// display's format after start-up.
extern palette16 graph_colour_block[palette_count];
// The nine cursor pictures, indexed by the cursor code; null for a picture
// the file does not hold whole.
extern const rle_sprite16* cursor_images[cursor_image_count];
extern sprite_directory_entry sprite_directory[graph_sprite_count];
extern u8* sprite_data;
extern u32 sprite_data_size;

// DOLL.RES: picture n is a palette16 (in the display's format after
// start-up) followed by an rle_sprite8, at `doll_data` + `doll_offsets[n]`;
// the first negative offset ends the list.
extern i32 doll_offsets[doll_picture_count];
extern u8* doll_data;
extern u32 doll_data_size;

// HEROES.RES: the human animations and their frames. Frame n lies at
// `human_frame_pointers[n]` (null when the file has no such frame) and
// holds `human_frame_sizes[n]` bytes; the frames stay as stored.
extern human_animation human_animation_table[human_action_count][human_facing_count];
extern u8* human_frame_pointers[human_frame_slots];
extern u32 human_frame_sizes[human_frame_slots];
extern i32 human_frame_offsets[human_frame_slots];
extern i32 human_frame_count;

// LIGHTS.RES: light maps of levels per pixel.
extern u8 missile_light[64 * 64];
extern u8 pile_light[64 * 43];
extern u8 tile_light_masks[tile_light_mask_count][114 * 64];

// The slot under the pointer on the save and load lists; -1 none. Start-up
// sets it from whether "HEDRAN2.SAV" exists.
extern i32 save_slot;

// Loads the start-up data; 1, or 0 after a missing or short file (exit_program
// was called with a message naming it and code 0x10).
i32 load_game_data();
// Closes OBJECTS.RES, SOUNDS.RES and VOICES.RES where they are open.
void close_run_archives();

// GRAPH.RES sprite `index`: its picture when the directory names one that
// lies whole in the sprite data, else null; its palette by `palette_offset`.
const rle_sprite8* graph_sprite(i32 index);
// DOLL.RES picture n: the palette and the picture behind it, or null when the
// list has no such entry or its bytes do not lie in the data.
const palette16* doll_palette(i32 n);
// Finds each listed doll picture's palette in `doll_data`: in place where it
// starts at an even offset, else in an aligned copy (a start-up block), since
// its colours are read as 16-bit values. 0 after exit_program when the pool
// has no room for the copies.
i32 place_doll_palettes();
const rle_sprite8* doll_sprite(i32 n);

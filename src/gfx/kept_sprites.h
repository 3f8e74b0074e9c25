#pragma once
// 8-bit pictures drawn from kept 16-bit copies. A location's ground repeats
// a few tiles over the whole view, and its houses, trees and rocks a few
// pictures, each through the palettes of the hour (a lit tile through the
// lighting rows of the frame's flicker): the 16-bit picture of what they
// draw is made once and copied wherever they lie, giving the pixels that
// drawing them directly gives. With `keep_pictures` off they are drawn
// directly.
#include "base/types.h"
#include "gfx/picture.h"

// The palettes given here must be ones of `palette_block` or copies that
// `tinted_palette` returned for the current `global_tint`, and a picture's
// bytes must stay as they are while it is kept: every change of them
// (loading, the memory pool moving its blocks) calls forget_kept_pictures.

// As draw_sprite8.
void draw_kept_sprite8(u16* surface, const rle_sprite8* sprite, const palette16* palette, i32 x, i32 y);
// Layer 1 and then layer 2 (either may be null) at (x, y), as two
// draw_sprite8 calls would draw them.
void draw_kept_layers(u16* surface, const rle_sprite8* layer1, const palette16* palette1,
                      const rle_sprite8* layer2, const palette16* palette2, i32 x, i32 y);
// As draw_lit_tile, through the rows `set_tile_light` prepared. The
// component palettes and the mask must stay as they are (they are loaded
// once).
void draw_kept_lit_tile(u16* surface, const rle_sprite8* layer1, const u8* palette1,
                        const rle_sprite8* layer2, const u8* palette2, const u8* mask, i32 x, i32 y);

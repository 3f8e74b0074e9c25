#pragma once
// Palette tints: the location view is drawn under a per-component tint, so the
// 256 colours of each 8-bit sprite palette are tinted once and the copy kept
// until the tint changes, instead of tinting every pixel.
#include "base/types.h"
#include "gfx/picture.h"

// Three table rows, one per component, each mapping a component value to its
// tinted value already in position, so the three lookups combine with OR.
struct tint_row_set {
    const u16* blue;
    const u16* green;
    const u16* red;
};

// The frame's tint: s8 blue (byte 0), s8 green (byte 1), s8 red (byte 2), in
// per cent, negative darkens; byte 3 is 0. 0 means no tint.
extern u32 global_tint;
// Rows chosen by `set_tint` or `set_tile_light`; read by `retint_palette`
// and the lit terrain tiles.
extern tint_row_set tint_rows;

constexpr i32 palette_count = 256;
constexpr u32 palette_bytes = 512;
constexpr u32 palette_offset_last = (palette_count - 1) * palette_bytes;

// The 256 palettes of every 8-bit sprite: the colour block of GRAPH.RES, in
// the display format. A palette is named by its byte offset in the block.
extern palette16* palette_block;
// Marks a cached copy that must be rebuilt; no real tint has byte 3 set.
constexpr u32 tint_tag_stale = 0x80000000u;

// One tinted copy of each palette of `palette_block`, at the same offset, and
// per palette the `global_tint` its copy was made for.
extern palette16 tinted_palettes[palette_count];
extern u32 tinted_palette_tags[palette_count];

// The rows for levels red, green, blue (-99 to 99; beyond that the nearest end).
tint_row_set tint_rows_for(i32 red, i32 green, i32 blue);
// Tints n colours through three rows (last to first; src may equal dst).
void tint_colours(const u16* src, u16* dst, i32 n, const tint_row_set& rows);

// Palette offsets come from data files: one that is not a multiple of 512
// within the block names palette 0.
i32 palette_slot(u32 palette_offset);
// The palette to draw with under `global_tint`: the palette itself when there
// is no tint, else its cached copy, rebuilt when made for another tint.
palette16* tinted_palette(u32 palette_offset);
// The palette itself, whatever the tint.
inline palette16* untinted_palette(u32 palette_offset) { return &palette_block[palette_slot(palette_offset)]; }
// Rebuilds the palette's copy through the shared `tint_rows` at once, marks it
// stale for the frame tint, and returns it.
palette16* retint_palette(u32 palette_offset);
// Selects the shared `tint_rows` for these levels.
void set_tint(i32 red, i32 green, i32 blue);

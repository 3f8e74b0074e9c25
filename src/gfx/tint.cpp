/*
 * Tints 8-bit sprite palettes. Levels are clamped and turned into one table row per component, and
 * `tint_colours` looks up each colour's three fields and ORs the results. Each palette slot keeps
 * one tinted copy, tagged with the `global_tint` it was made for. `tinted_palette` rebuilds a copy
 * only when its tag differs, while `retint_palette` fills it from the shared rows and tags it
 * stale, so the next `tinted_palette` call rebuilds it.
 */
#include "gfx/tint.h"

#include "gfx/colour_tables.h"
#include "gfx/display.h"

u32 global_tint;
// Starts at the rows `tint_rows_for(0, 0, 0)` selects.
tint_row_set tint_rows = {blue_brighten[0], green_brighten[0], red_brighten[0]};
palette16* palette_block;
palette16 tinted_palettes[palette_count];
u32 tinted_palette_tags[palette_count];

namespace {

i32 clamp_level(i32 level) {
    if (level < -(tint_level_count - 1)) return -(tint_level_count - 1);
    if (level > tint_level_count - 1) return tint_level_count - 1;
    return level;
}

// A component level of a packed tint: s8 blue (byte 0), green (1), red (2).
i32 tint_byte(u32 tint, i32 byte) { return static_cast<i8>(tint >> (8 * byte)); }

}  // namespace

// For example, offset 1024 gives slot 2, while 1000 (not a multiple of 512) gives slot 0.
i32 palette_slot(u32 palette_offset) {
    if (palette_offset % palette_bytes != 0 || palette_offset > palette_offset_last) return 0;
    return static_cast<i32>(palette_offset / palette_bytes);
}

// A negative level indexes the darken row by its magnitude, so blue -30 takes `blue_darken[30]`.
tint_row_set tint_rows_for(i32 red, i32 green, i32 blue) {
    red = clamp_level(red);
    green = clamp_level(green);
    blue = clamp_level(blue);
    return {
        blue < 0 ? blue_darken[-blue] : blue_brighten[blue],
        green < 0 ? green_darken[-green] : green_brighten[green],
        red < 0 ? red_darken[-red] : red_brighten[red],
    };
}

void tint_colours(const u16* src, u16* dst, i32 n, const tint_row_set& rows) {
    // Format 16 is 5-6-5, with six green bits and red at bit 11; otherwise all three fields are 5
    // bits, with red at bit 10.
    if (pixel_format == 16) {
        for (i32 i = n - 1; i >= 0; --i) {
            const u16 p = src[i];
            dst[i] = static_cast<u16>(rows.blue[p & 0x1F] | rows.green[(p >> 5) & 0x3F] | rows.red[p >> 11]);
        }
    } else {
        for (i32 i = n - 1; i >= 0; --i) {
            const u16 p = src[i];
            dst[i] = static_cast<u16>(rows.blue[p & 0x1F] | rows.green[(p >> 5) & 0x1F] |
                                      rows.red[(p >> 10) & 0x1F]);
        }
    }
}

palette16* tinted_palette(u32 palette_offset) {
    const i32 slot = palette_slot(palette_offset);
    if (global_tint == 0) return &palette_block[slot];
    palette16* copy = &tinted_palettes[slot];
    if (tinted_palette_tags[slot] == global_tint) return copy;
    // The tag is set before the copy is rebuilt; nothing between them reads it.
    tinted_palette_tags[slot] = global_tint;
    // The frame tint's own rows: the shared rows may hold a one-off tint.
    const tint_row_set rows =
        tint_rows_for(tint_byte(global_tint, 2), tint_byte(global_tint, 1), tint_byte(global_tint, 0));
    tint_colours(palette_block[slot].colour, copy->colour, 256, rows);
    return copy;
}

palette16* retint_palette(u32 palette_offset) {
    const i32 slot = palette_slot(palette_offset);
    // The stale tag differs from every real tint, so the frame tint's next `tinted_palette` call
    // replaces this copy.
    tinted_palette_tags[slot] = tint_tag_stale;
    palette16* copy = &tinted_palettes[slot];
    tint_colours(palette_block[slot].colour, copy->colour, 256, tint_rows);
    return copy;
}

void set_tint(i32 red, i32 green, i32 blue) { tint_rows = tint_rows_for(red, green, blue); }

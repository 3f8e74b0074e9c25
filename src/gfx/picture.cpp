/*
 * Validates a picture's length against the bytes held, converts colours and sprite literals from
 * 5:5:5 to the display format in place, and looks up font glyphs. The sprite conversions share one
 * walker that rewrites only literal pixels, row by row within row_bytes. font_glyph hands out a
 * glyph only after its whole picture is known to lie inside the glyph store.
 */
#include "gfx/picture.h"

#include "gfx/display.h"

u32 rle_sprite_length(const void* data, u32 available) {
    const u8* bytes = static_cast<const u8*>(data);
    if (available < 4) return 0;
    const u32 height = load_u16(bytes + 2);
    u32 length = 4 + 2 * height;
    // The row table is checked to fit before it is read; height 3 needs 10 bytes here.
    if (length > available) return 0;
    for (u32 row = 0; row < height; ++row) length += load_u16(bytes + 4 + 2 * row);
    return length <= available ? length : 0;
}

u16* rgb555_to_565(u16* pixels, u32 n) {
    u8* p = reinterpret_cast<u8*>(pixels);
    for (u32 i = 0; i < n; ++i, p += 2) store_u16(p, rgb555_to_565_colour(load_u16(p)));
    return reinterpret_cast<u16*>(p);
}

namespace {

// Walks every literal pixel of an rle_sprite16 in place, each row bounded by
// its row_bytes, and applies `change` to it; returns the pointer past the
// sprite.
template <class Change>
u8* convert_literals(rle_sprite16* sprite, Change change) {
    u8* row = sprite_bytes(sprite) + 4 + 2 * sprite->height;
    for (i32 r = 0; r < sprite->height; ++r) {
        const u16 bytes = sprite_row_bytes(sprite, r);
        u8* p = row;
        u8* const end = row + bytes;
        // The row's last byte is its 0 code; codes lie before it. Bytes are
        // counted by row_bytes, as the streams are defined.
        while (p + 1 < end) {
            const u8 code = *p++;
            if (code & rle_skip_bit) continue;
            // Stopping at p + 2 <= end leaves a literal run cut short by row_bytes unconverted
            // past the row's end.
            for (i32 k = 0; k < code && p + 2 <= end; ++k, p += 2) store_u16(p, change(load_u16(p)));
        }
        row = end;
    }
    return row;
}

}  // namespace

u8* sprite_to_565(rle_sprite16* sprite) {
    return convert_literals(sprite, [](u16 p) { return rgb555_to_565_colour(p); });
}

u16 glow_colour(u16 rgb555) {
    if (pixel_format == 16) {
        const u16 p = rgb555_to_565_colour(rgb555);
        const i32 r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
        // Green has six bits in 5:6:5, so it weighs 4 instead of 8; white (31, 63, 31) gives light
        // 31 and red 31 * 31 / 32 = 30.
        const i32 light = (2 * r * 8 + g * 4 + b * 8) / 32;
        return static_cast<u16>(((r * light / 32) << 11) | ((g * light / 32) << 5) | (b * light / 32));
    }
    const i32 r = (rgb555 >> 10) & 0x1F, g = (rgb555 >> 5) & 0x1F, b = rgb555 & 0x1F;
    const i32 light = (2 * r * 8 + g * 8 + b * 8) / 32;
    return static_cast<u16>(((r * light / 32) << 10) | ((g * light / 32) << 5) | (b * light / 32));
}

u8* make_glow_sprite(rle_sprite16* sprite) { return convert_literals(sprite, glow_colour); }

rle_sprite16* font_glyph(const glyph_font* font, i32 slot) {
    if (slot < 0 || slot >= font->count || slot >= glyph_font_slots) return nullptr;
    const u32 offset = font->glyph[slot];
    // Offset 0 means no glyph; the length check then keeps the whole picture inside the store.
    if (offset == 0 || offset >= font_glyph_store_size) return nullptr;
    if (rle_sprite_length(font_glyph_store + offset, font_glyph_store_size - offset) == 0) return nullptr;
    return reinterpret_cast<rle_sprite16*>(font_glyph_store + offset);
}

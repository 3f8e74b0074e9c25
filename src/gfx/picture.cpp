#include "gfx/picture.h"

#include <algorithm>

#include "gfx/display.h"

u32 rle_sprite_length(const void* data, u32 available) {
    const u8* bytes = static_cast<const u8*>(data);
    if (available < 4) return 0;
    const u32 height = load_u16(bytes + 2);
    u32 length = 4 + 2 * height;
    if (length > available) return 0;
    for (u32 row = 0; row < height; ++row) length += load_u16(bytes + 4 + 2 * row);
    return length <= available ? length : 0;
}

u8* encode_row16(u8* out, const u16* colours, const u8* opaque, i32 width) {
    i32 c = 0;
    while (c < width) {
        const i32 from = c;
        const bool shown = opaque[c] != 0;
        while (c < width && (opaque[c] != 0) == shown && c - from < rle_max_run) ++c;
        const i32 n = c - from;
        if (!shown) {
            if (c < width) *out++ = static_cast<u8>(rle_skip_bit | n);  // none at the end
            continue;
        }
        *out++ = static_cast<u8>(n);
        std::memcpy(out, colours + from, 2 * static_cast<size_t>(n));
        out += 2 * n;
    }
    *out++ = 0;
    return out;
}

namespace {

// Hands every literal run of every row, rows in order, to run(row, column,
// n, pixels).
template <class Run>
void for_each_run16(const rle_sprite16* picture, Run&& run) {
    const u8* row = sprite_stream(picture);
    for (i32 r = 0; r < picture->height; ++r) {
        const u8* end = row + sprite_row_bytes(picture, r);
        for_each_literal_run<2>(row, end, picture->width, [&](i32 column, i32 n, const u8* pixels) {
            run(r, column, n, pixels);
            return true;
        });
        row = end;
    }
}

}  // namespace

u32 trim_sprite16(u8* buffer, u32 room, const rle_sprite16* picture, i32* left, i32* top) {
    i32 x0 = picture->width, x1 = 0, y0 = picture->height, y1 = 0;  // the box, ends excluded
    for_each_run16(picture, [&](i32 r, i32 column, i32 n, const u8*) {
        x0 = std::min(x0, column);
        x1 = std::max(x1, column + n);
        y0 = std::min(y0, r);
        y1 = r + 1;
    });
    if (x0 >= x1) x0 = x1 = y0 = y1 = 0;
    *left = x0;
    *top = y0;
    // Each box row is filled as its picture row is walked.
    const u8* row = sprite_stream(picture);
    for (i32 r = 0; r < y0; ++r) row += sprite_row_bytes(picture, r);
    return build_sprite16(buffer, room, x1 - x0, y1 - y0, [&](i32 r, u16* colours, u8* opaque) {
        const u8* end = row + sprite_row_bytes(picture, y0 + r);
        for_each_literal_run<2>(row, end, x1, [&](i32 column, i32 n, const u8* pixels) {
            // Every run lies within the box.
            std::memcpy(colours + (column - x0), pixels, 2 * static_cast<size_t>(n));
            std::memset(opaque + (column - x0), 1, static_cast<size_t>(n));
            return true;
        });
        row = end;
    });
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
    if (offset == 0 || offset >= font_glyph_store_size) return nullptr;
    if (rle_sprite_length(font_glyph_store + offset, font_glyph_store_size - offset) == 0) return nullptr;
    return reinterpret_cast<rle_sprite16*>(font_glyph_store + offset);
}

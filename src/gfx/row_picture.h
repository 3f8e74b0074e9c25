#pragma once
// Kept 16-bit pictures laid out for copying. A picture the program makes
// itself and draws again and again (a terrain tile through the palettes of
// the hour, a tree, a composed figure) is kept row by row as segments
// rather than as run-length codes: a segment of opaque pixels is copied as
// a block, and runs that lie close together are kept as one segment with a
// mask and written in blocks of eight pixels that take the picture's pixel
// where the mask is set and leave the surface's elsewhere. A row of foliage
// is then a few blocks instead of a dozen short runs. The pixels drawn are
// those of the same picture drawn as an rle_sprite16, and a row is cut by
// the clip as easily as it is copied whole.
//
// Layout (memory only, little-endian, at an even address):
//   u16 width, u16 height, u32 row_offset[height] (from the picture's start);
//   each row: u16 segment count, then each segment: u16 first column,
//   u16 count, u16 masked (0 or 1), u16 colours[count] and, when masked,
//   u16 mask[count] (0xFFFF opaque, 0 transparent).
#include <cstring>

#include "base/types.h"
#include "gfx/picture.h"

struct [[gnu::packed]] row_picture {
    u16 width;
    u16 height;
};
static_assert(sizeof(row_picture) == 4);

// The widest picture `build_row_picture` writes.
constexpr i32 built_row_max = 512;

// Transparent gaps up to this many pixels are bridged by a mask; a longer
// one starts a new segment.
constexpr i32 row_picture_bridge = 16;

// Encodes one row of `width` pixels (colours[c] where opaque[c] is not 0)
// at out; null when it would pass `limit`.
u8* encode_picture_row(u8* out, const u8* limit, const u16* colours, const u8* opaque, i32 width);

// Writes a width x height row_picture into buffer (room bytes) from rows
// handed out one at a time: row(r, colours, opaque) fills `width` colours and
// opacity flags (all clear when it is called). Returns its length, or 0 when
// it is wider than `built_row_max` or does not fit in room.
template <class Row>
u32 build_row_picture(u8* buffer, u32 room, i32 width, i32 height, Row&& row) {
    const u64 header = 4 + 4 * static_cast<u64>(height);
    if (width < 0 || height < 0 || width > built_row_max || header > room) return 0;
    store_u16(buffer, static_cast<u16>(width));
    store_u16(buffer + 2, static_cast<u16>(height));
    u8* out = buffer + header;
    u16 colours[built_row_max];
    u8 opaque[built_row_max];
    for (i32 r = 0; r < height; ++r) {
        std::memset(opaque, 0, static_cast<size_t>(width));
        row(r, colours, opaque);
        const u32 offset = static_cast<u32>(out - buffer);
        std::memcpy(buffer + 4 + 4 * r, &offset, 4);
        out = encode_picture_row(out, buffer + room, colours, opaque, width);
        if (out == nullptr) return 0;
    }
    return static_cast<u32>(out - buffer);
}

// The same picture as an rle_sprite16, cut to the box of its opaque pixels,
// which lies at (*left, *top) in it (0 x 0 when it has none). Returns its
// length, or 0 as build_row_picture does.
u32 trim_to_row_picture(u8* buffer, u32 room, const rle_sprite16* picture, i32* left, i32* top);

// (x, y): where the picture's top-left pixel goes; clipped by clip_rect.
void draw_row_picture(u16* surface, const row_picture* picture, i32 x, i32 y);
// 50 % translucent: d = half[s] + half[d].
void draw_row_picture_half(u16* surface, const row_picture* picture, i32 x, i32 y);
// 1 when an opaque pixel of the picture placed at (x, y) lies at hit_probe.
i32 hit_test_row_picture(const row_picture* picture, i32 x, i32 y);

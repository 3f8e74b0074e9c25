#pragma once
// Picture formats: every picture of the game is one run-length format in two
// pixel widths, plus palettes, the glyph font record and the in-place
// conversions the loaders apply so that every pixel in memory is in the
// display's pixel format.
//
// rle_sprite layout (little-endian, byte-aligned, may start at any address):
//   u16 width, u16 height, u16 row_bytes[height], then the row code streams.
// Each row's stream is a run of signed byte codes: 0 ends the row (counted in
// its row_bytes), k < 0 skips k & 0x7F transparent pixels, k > 0 is a literal
// run of k opaque pixels whose values follow the code (k bytes in an
// rle_sprite8, k u16 in an rle_sprite16 or glow_sprite, nothing in a
// shadow_mask).
//
// A picture's byte length is carried by its own header: 4 + 2 x height + the
// sum of row_bytes. Loaders check it against the bytes they hold
// (`rle_sprite_length`); every decoder then stays inside each row's
// row_bytes and inside the width, whatever the codes say.
#include <cstring>

#include "base/types.h"

struct [[gnu::packed]] rle_sprite {
    u16 width;
    u16 height;
};
static_assert(sizeof(rle_sprite) == 4);

// The variants share the header; the type says what follows a literal code.
struct [[gnu::packed]] rle_sprite8 : rle_sprite {};   // u8 palette indices
struct [[gnu::packed]] rle_sprite16 : rle_sprite {};  // u16 colours, display format
struct [[gnu::packed]] glow_sprite : rle_sprite {};   // u16 colours premultiplied by brightness
struct [[gnu::packed]] shadow_mask : rle_sprite {};   // no pixel bytes
static_assert(sizeof(rle_sprite8) == 4 && sizeof(rle_sprite16) == 4);
static_assert(sizeof(glow_sprite) == 4 && sizeof(shadow_mask) == 4);

constexpr i32 rle_max_run = 127;
constexpr u8 rle_skip_bit = 0x80;

// 256 colours in the display format; an rle_sprite8 pixel indexes it.
struct palette16 {
    u16 colour[256];
};
static_assert(sizeof(palette16) == 512);

// Unaligned little-endian loads and stores: picture data lies at any address.
inline u16 load_u16(const u8* p) {
    u16 v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void store_u16(u8* p, u16 v) { std::memcpy(p, &v, 2); }

inline const u8* sprite_bytes(const rle_sprite* s) { return reinterpret_cast<const u8*>(s); }
inline u8* sprite_bytes(rle_sprite* s) { return reinterpret_cast<u8*>(s); }
// row_bytes[row] of the sprite (row < height).
inline u16 sprite_row_bytes(const rle_sprite* s, i32 row) {
    return load_u16(sprite_bytes(s) + 4 + 2 * row);
}
// The first byte of row 0's code stream.
inline const u8* sprite_stream(const rle_sprite* s) { return sprite_bytes(s) + 4 + 2 * s->height; }

// The byte length of the picture at `data` (header, row table and streams)
// when all of it lies within `available` bytes; 0 when it does not.
u32 rle_sprite_length(const void* data, u32 available);

// Walks one row's code stream [p, end) from column 0 and hands every literal
// run to run(column, n, pixels), n >= 1. PixelBytes is what follows each
// pixel of a literal code (1 for rle_sprite8, 0 for a shadow_mask). Runs are
// cut at column `right`, and a run whose pixel bytes would pass the row's end
// is cut there and ends the row. `run` returns false to stop the walk; the
// walk then returns false.
template <i32 PixelBytes, class Run>
bool for_each_literal_run(const u8* p, const u8* end, i32 right, Run&& run) {
    i32 column = 0;
    while (p < end && column < right) {
        const u8 code = *p++;
        if (code == 0) break;
        if (code & rle_skip_bit) {
            column += code & 0x7F;
            continue;
        }
        i32 held = code;  // pixels whose bytes the row still holds
        if constexpr (PixelBytes > 0) held = static_cast<i32>((end - p) / PixelBytes);
        i32 n = code < right - column ? code : right - column;
        if (held < n) n = held;
        if (n > 0 && !run(column, n, p)) return false;
        if (held < code) break;
        p += code * PixelBytes;
        column += code;
    }
    return true;
}

// ---------------------------------------------------------------- conversion
// 5:5:5 -> 5:6:5: red and green move up one bit, the new low green bit is 0.
constexpr u16 rgb555_to_565_colour(u16 p) {
    return static_cast<u16>(((p << 1) & 0xFFC0) | (p & 0x001F));
}

// Converts n colours in place; returns the pointer past the last one.
u16* rgb555_to_565(u16* pixels, u32 n);
// Converts the literal pixels of one rle_sprite16 in place; returns the
// pointer just past the sprite.
u8* sprite_to_565(rle_sprite16* sprite);
// Turns an rle_sprite16 of 5:5:5 colours into a glow_sprite in the display
// format, in place (both pixel formats); returns the pointer past the sprite.
u8* make_glow_sprite(rle_sprite16* sprite);
// The glow colour of one stored 5:5:5 colour in the current pixel format.
u16 glow_colour(u16 rgb555);

// ---------------------------------------------------------------- glyph fonts
constexpr i32 glyph_font_slots = 222;

// A font: glyph i is the rle_sprite16 of character first + i. The glyph
// fields hold byte offsets into `font_glyph_store` (0 = no glyph), never
// pointers.
struct [[gnu::packed]] glyph_font {
    u8 first;
    u8 count;
    i16 blank;
    u32 glyph[glyph_font_slots];
};
static_assert(sizeof(glyph_font) == 892);
static_assert(__builtin_offsetof(glyph_font, blank) == 2);
static_assert(__builtin_offsetof(glyph_font, glyph) == 4);

// The glyph pictures of the built-in fonts (fonts.cpp).
extern u8 font_glyph_store[];
extern const u32 font_glyph_store_size;

// The glyph of slot i (0 <= i < count), or null for an empty slot, a slot
// beyond the record, or an offset that does not name a picture in the store.
rle_sprite16* font_glyph(const glyph_font* font, i32 slot);

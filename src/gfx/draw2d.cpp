/*
 * Holds the drawing state every blitter reads, the clip rectangle and the destination row length,
 * and the plain rectangle and text routines that use it. Each rectangle routine first cuts its
 * rectangle to the clip with clip_area. It then walks the visible rows, stepping the picture by
 * its own width w and the surface by surface_width. place_picture does the same cut against a clip
 * passed in, for blitters that keep their own window. Text is drawn glyph by glyph, with any byte
 * the font lacks advancing by its blank width.
 */
#include "gfx/draw2d.h"

#include <algorithm>
#include <cstring>

#include "gfx/display.h"
#include "gfx/sprite.h"

// The fields are ordered x0, x1, y0, y1, while set_clip takes x0, y0, x1, y1.
clip_rectangle clip_rect = {0, screen_width - 1, 0, screen_height - 1};
i32 surface_width = screen_width;
i32 surface_pitch = 2 * screen_width;

// Clearing the n low bits of each field before the shift right by n stops a field's low bits
// falling into the field below it. For example, 5:6:5 white 0xFFFF & 0xF7DE gives 0xF7DE, and
// shifting by 1 gives 0x7BEF: red 15, green 31, blue 15. Mask 5 is 0, so n = 5 gives black.
const u16 darken_masks[2][6] = {
    {0x7FFF, 0x7BDE, 0x739C, 0x6318, 0x4210, 0x0000},
    {0xFFFF, 0xF7DE, 0xE79C, 0xC718, 0x8610, 0x0000},
};

void set_clip(i32 x0, i32 y0, i32 x1, i32 y1) { clip_rect = {x0, x1, y0, y1}; }

void set_surface_width(i32 width) {
    surface_width = width;
    surface_pitch = 2 * width;
}

namespace {

// The visible span [first, first + count) of a line of `size` pixels at `pos`
// within the inclusive [lo, hi]; false when none of it is visible.
bool cut_line(i64 pos, i64 size, i64 lo, i64 hi, i32& cut, i32& count) {
    // Works in 64 bits so pos + size cannot overflow. For example, pos -3, size 10, lo 0, hi 5
    // gives before 3 and after 1, so cut is 3 and count is 6.
    if (size < 1 || pos > hi || pos + size - 1 < lo) return false;
    const i64 before = lo > pos ? lo - pos : 0;
    const i64 after = pos + size - 1 > hi ? pos + size - 1 - hi : 0;
    cut = static_cast<i32>(before);
    count = static_cast<i32>(size - before - after);
    return count > 0;
}

u16* surface_at(u16* surface, i32 x, i32 y) {
    // The row offset is widened to 64 bits before it is added to the pointer.
    return surface + static_cast<i64>(y) * surface_width + x;
}

}  // namespace

// Checks the horizontal cut first; when it fails, the vertical one is never computed.
bool clip_area(i32 x, i32 y, i32 w, i32 h, visible_area& out) {
    return cut_line(x, w, clip_rect.x0, clip_rect.x1, out.left_cut, out.width) &&
           cut_line(y, h, clip_rect.y0, clip_rect.y1, out.top_cut, out.height);
}

bool place_picture(i32 width, i32 height, i32 x, i32 y, const clip_rectangle& c, picture_window& w) {
    const i64 w64 = width, h64 = height;
    if (w64 == 0 || h64 == 0) return false;
    // This test also rejects pictures wholly outside the clip, so the max and min below always
    // leave a nonempty window.
    if (x > c.x1 || x + w64 - 1 < c.x0 || y > c.y1 || y + h64 - 1 < c.y0) return false;
    w.first_row = static_cast<i32>(std::max<i64>(0, i64{c.y0} - y));
    w.last_row = static_cast<i32>(std::min<i64>(h64 - 1, i64{c.y1} - y));
    w.left = static_cast<i32>(std::max<i64>(0, i64{c.x0} - x));
    // right is exclusive, while last_row is inclusive. Width 10 at x -3 in clip 0..5 gives left 3
    // and right min(10, 9) = 9, which is columns 3 to 8.
    w.right = static_cast<i32>(std::min<i64>(w64, i64{c.x1} - x + 1));
    return true;
}

void copy_rect16(u16* surface, const u16* picture, i32 x, i32 y, i32 w, i32 h) {
    visible_area a;
    if (!clip_area(x, y, w, h, a)) return;
    // Source rows are w pixels apart whatever was cut, so the start skips top_cut whole rows plus
    // left_cut pixels.
    const u16* src = picture + static_cast<i64>(a.top_cut) * w + a.left_cut;
    u16* dst = surface_at(surface, x + a.left_cut, y + a.top_cut);
    for (i32 row = 0; row < a.height; ++row, src += w, dst += surface_width)
        std::memcpy(dst, src, 2 * static_cast<size_t>(a.width));
}

void copy_rect16_keyed(u16* surface, const u16* picture, i32 x, i32 y, i32 w, i32 h) {
    visible_area a;
    if (!clip_area(x, y, w, h, a)) return;
    const u16* src = picture + static_cast<i64>(a.top_cut) * w + a.left_cut;
    u16* dst = surface_at(surface, x + a.left_cut, y + a.top_cut);
    for (i32 row = 0; row < a.height; ++row, src += w, dst += surface_width)
        for (i32 i = 0; i < a.width; ++i)
            if (src[i] != 0) dst[i] = src[i];
}

void grab_rect16(const u16* surface, u16* buffer, i32 x, i32 y, i32 w, i32 h) {
    visible_area a;
    if (!clip_area(x, y, w, h, a)) return;
    // The buffer offset mirrors the clip cut, so the grabbed part lands where copy_rect16 with the
    // same rectangle will read it back.
    u16* dst = buffer + static_cast<i64>(a.top_cut) * w + a.left_cut;
    const u16* src = surface + static_cast<i64>(y + a.top_cut) * surface_width + x + a.left_cut;
    for (i32 row = 0; row < a.height; ++row, src += surface_width, dst += w)
        std::memcpy(dst, src, 2 * static_cast<size_t>(a.width));
}

void fill_rect16(u16* surface, i32 x, i32 y, i32 w, i32 h, u32 colour) {
    visible_area a;
    if (!clip_area(x, y, w, h, a)) return;
    u16* dst = surface_at(surface, x + a.left_cut, y + a.top_cut);
    for (i32 row = 0; row < a.height; ++row, dst += surface_width)
        std::fill_n(dst, a.width, static_cast<u16>(colour));
}

// Only the fade calls it, on the map area inside the full-screen clip; it is
// clipped like the other rectangles so that an empty or off-screen rectangle
// does nothing.
void darken_rect(u16* surface, i32 x, i32 y, i32 w, i32 h, i32 n) {
    visible_area a;
    if (!clip_area(x, y, w, h, a)) return;
    // Clamping keeps the index inside the table's six masks.
    n = std::clamp(n, 0, 5);
    // Row 1 holds the 5:6:5 masks, whose fields line up with a six-bit green.
    const u16 mask = darken_masks[pixel_format == 16 ? 1 : 0][n];
    u16* dst = surface_at(surface, x + a.left_cut, y + a.top_cut);
    for (i32 row = 0; row < a.height; ++row, dst += surface_width)
        for (i32 i = 0; i < a.width; ++i) dst[i] = static_cast<u16>((dst[i] & mask) >> n);
}

namespace {

// The glyph drawn for byte ch, or null when ch advances by the blank.
const rle_sprite16* glyph_for(const glyph_font* font, u8 ch) {
    // ch - first wraps in eight bits; the ch < first test below catches the bytes that wrap.
    const u8 slot = static_cast<u8>(ch - font->first);
    if (ch < font->first || slot >= font->count) return nullptr;
    return font_glyph(font, slot);
}

}  // namespace

void draw_text(u16* surface, const glyph_font* font, i32 x, i32 y, const char* text) {
    i32 pen = x;
    for (const char* c = text; *c != 0; ++c) {
        const rle_sprite16* glyph = glyph_for(font, static_cast<u8>(*c));
        if (glyph == nullptr) {
            // An unmapped byte still moves the pen, so the text that follows keeps its place.
            pen += font->blank;
            continue;
        }
        draw_sprite16(surface, glyph, pen, y);
        pen += glyph->width;
    }
}

i32 text_width(const glyph_font* font, const char* text) {
    i32 pen = 0;
    for (const char* c = text; *c != 0; ++c) {
        const rle_sprite16* glyph = glyph_for(font, static_cast<u8>(*c));
        // Uses the same glyph lookup and advances as draw_text, so the width matches what it
        // draws.
        pen += glyph == nullptr ? font->blank : glyph->width;
    }
    return pen;
}

#pragma once
// Run-length pictures for the sprite, text and conversion tests, built from
// pixel rows, and a plain per-pixel reference decoder to compare the blitters
// with.
#include <string>
#include <vector>

#include "base/types.h"

struct glyph_font;

namespace picture_builder {

constexpr int clear = -1;  // a transparent pixel in a pixel grid

// rows[y][x]: a pixel value (palette index or 16-bit colour) or `clear`.
using grid = std::vector<std::vector<int>>;

// Encodes the grid with skips and literal runs of at most max_run pixels;
// trailing transparency gets no code. pixel_bytes: 1 (rle_sprite8) or 2.
std::vector<u8> encode(const grid& pixels, int pixel_bytes, int max_run = 127);
// The same from `height` rows of `width` values of a flat array, rows
// `pitch` values apart, each row preceded by `lead` transparent pixels.
std::vector<u8> encode(const int* pixels, int width, int height, int pitch, int pixel_bytes, int lead = 0,
                       int max_run = 127);
// Builds a grid from rows of characters: '.' clear, any other character the
// value given for it in `values` (characters missing there: their own code).
grid grid_from(const std::vector<std::string>& rows, const std::vector<std::pair<char, int>>& values = {});

// A picture from raw row code streams; row_bytes are the streams' lengths.
std::vector<u8> from_codes(int width, const std::vector<std::vector<u8>>& streams);

// Decodes a picture pixel by pixel (runs trusted to lie within the width).
grid decode(const u8* sprite, int pixel_bytes);

// The reference drawing: every opaque pixel of the decoded grid at (x, y)
// that lies inside the current clip rectangle gets value_of(pixel, old).
template <class F>
void reference_draw(u16* surface, const grid& g, int x, int y, F value_of);

// Turns a 5:6:5 font back into the 5:5:5 it was built in (tests switch
// pixel formats within one run; the game converts once).
void font_back_to_555(glyph_font* font);

// FNV-1a of a w x h block of 16-bit pixels.
u64 hash_pixels(const u16* pixels, int count);

}  // namespace picture_builder

#include "gfx/draw2d.h"

template <class F>
void picture_builder::reference_draw(u16* surface, const grid& g, int x, int y, F value_of) {
    for (int r = 0; r < static_cast<int>(g.size()); ++r)
        for (int c = 0; c < static_cast<int>(g[r].size()); ++c) {
            const int sx = x + c, sy = y + r;
            if (g[r][c] == clear || sx < clip_rect.x0 || sx > clip_rect.x1 || sy < clip_rect.y0 ||
                sy > clip_rect.y1)
                continue;
            u16& d = surface[sy * surface_width + sx];
            d = static_cast<u16>(value_of(g[r][c], d));
        }
}

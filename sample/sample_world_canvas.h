#pragma once
// Drawing for the sample world: a canvas of pixel values (5:5:5 colours for
// 16-bit pictures, palette indices for 8-bit ones) where `clear` marks a
// transparent pixel, a few shapes, text in the game's own glyph fonts, and
// the encoding of a canvas as a run-length picture.
#include <vector>

#include "support/fixture_bytes.h"
#include "support/picture_builder.h"

struct glyph_font;

namespace sample_world {

using fixture::bytes;

constexpr int clear = picture_builder::clear;

struct canvas {
    int width;
    int height;
    std::vector<int> pixels;  // row by row

    canvas(int w, int h, int fill = clear);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int get(int x, int y) const { return inside(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : clear; }
    // Points outside the canvas are ignored, so shapes may run over its edges.
    void set(int x, int y, int value) {
        if (inside(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = value;
    }
};

// ---------------------------------------------------------------- colours (5:5:5)
constexpr u16 rgb(int r, int g, int b) { return static_cast<u16>((r << 10) | (g << 5) | b); }
// a + (b - a) x num / den per component.
u16 mix(u16 a, u16 b, int num, int den);
// Every opaque 5:5:5 pixel of the rectangle mixed towards `toward` by num / den.
void shade_rect(canvas& c, int x0, int y0, int x1, int y1, u16 toward, int num, int den);

// ---------------------------------------------------------------- shapes (rectangles inclusive)
void fill_rect(canvas& c, int x0, int y0, int x1, int y1, int value);
void outline_rect(canvas& c, int x0, int y0, int x1, int y1, int value, int thickness = 1);
// A raised (or, with sunken, a pressed-in) box: face, light top-left edges,
// dark bottom-right edges, two pixels wide.
void bevel_rect(canvas& c, int x0, int y0, int x1, int y1, int face, int light, int dark, bool sunken = false);
// Rows blend from `top` to `bottom`, ordered-dithered so the 32 levels of a
// component show no bands.
void vertical_gradient(canvas& c, int x0, int y0, int x1, int y1, u16 top, u16 bottom);
void fill_disc(canvas& c, int cx, int cy, int radius, int value);
void ring(canvas& c, int cx, int cy, int radius, int thickness, int value);
void line(canvas& c, int x0, int y0, int x1, int y1, int thickness, int value);
void fill_triangle(canvas& c, int x0, int y0, int x1, int y1, int x2, int y2, int value);
// Pixel art: '.' leaves the canvas alone, other characters take their value
// from `values` (characters not listed also leave it alone).
void draw_art(canvas& c, int x, int y, const std::vector<const char*>& rows,
              const std::vector<std::pair<char, int>>& values);
// Every opaque pixel of `from` at (x, y) on `to`.
void paste(canvas& to, const canvas& from, int x, int y);

// ---------------------------------------------------------------- text (16-bit canvases)
// Code-page-866 text in a glyph font, each pixel `scale` times larger.
int label_width(const glyph_font* font, const char* text, int scale = 1);
void draw_label(canvas& c, const glyph_font* font, int x, int y, const char* text, int scale = 1);
void draw_label_centred(canvas& c, const glyph_font* font, int x0, int x1, int y, const char* text, int scale = 1);
// The text ends at column `right`.
void draw_label_right(canvas& c, const glyph_font* font, int right, int y, const char* text);
// Rows a line of glyph text occupies from its y (capitals sit in rows 3-13).
constexpr int label_height = 14;

// ---------------------------------------------------------------- encoding
bytes encode16(const canvas& c);
bytes encode8(const canvas& c);

}  // namespace sample_world

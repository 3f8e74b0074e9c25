/*
 * Draws onto a canvas of int pixels, where every shape writes through canvas::set, so any part
 * that falls off the canvas is dropped. Colours are 5:5:5 and are blended one component at a time;
 * gradients add a 4x4 ordered dither so they show no bands. Text goes through the game's single
 * global drawing state: it is drawn into a scratch buffer under a lock, then scaled onto the
 * canvas. Finished canvases are copied row by row into a picture_builder grid and encoded.
 */
#include "sample/sample_world_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/picture.h"

namespace sample_world {

canvas::canvas(int w, int h, int fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

namespace {

// Red is bits 10-14, green bits 5-9 and blue bits 0-4, so 0x7FFF gives 31 for each.
int red_of(u16 c) { return (c >> 10) & 31; }
int green_of(u16 c) { return (c >> 5) & 31; }
int blue_of(u16 c) { return c & 31; }

// Dither thresholds 0-15. They are added to a level in sixteenths before dividing by 16, so a
// fractional level rounds up at only some pixels of each 4x4 block.
constexpr int bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A component between a and b at num / den, in sixteenths, dithered at (x, y).
int dithered(int a, int b, int num, int den, int x, int y) {
    // Example: a=10, b=11, num=1, den=2 gives 168 sixteenths. A threshold of 0 yields 10 and a
    // threshold of 8 yields 11, so half the pixels take each level.
    const int sixteenths = a * 16 + (b - a) * 16 * num / den;
    return std::clamp((sixteenths + bayer4[y & 3][x & 3]) / 16, 0, 31);
}

// The drawing state the game's text routine reads, kept while a label is
// drawn into a scratch buffer of its own and put back afterwards.
class text_surface_scope {
public:
    // Saves the clip, surface width and pixel format before changing them, and the destructor puts
    // them back. Copying is deleted so the restore runs only once.
    explicit text_surface_scope(int w, int h)
        : clip_(clip_rect), width_(surface_width), format_(pixel_format) {
        pixel_format = 15;  // the fonts are stored in 5:5:5
        set_surface_width(w);
        set_clip(0, 0, w - 1, h - 1);
    }
    ~text_surface_scope() {
        set_surface_width(width_);
        set_clip(clip_.x0, clip_.y0, clip_.x1, clip_.y1);
        pixel_format = format_;
    }
    text_surface_scope(const text_surface_scope&) = delete;
    text_surface_scope& operator=(const text_surface_scope&) = delete;

private:
    clip_rectangle clip_;
    i32 width_;
    i32 format_;
};

constexpr int glyph_rows = 18;   // the tallest glyph has 17 rows
constexpr u16 no_pixel = 0xFFFF;  // bit 15 is never set in a 5:5:5 colour

// Each canvas row becomes one vector of the grid, top row first.
picture_builder::grid grid_of(const canvas& c) {
    picture_builder::grid g(static_cast<std::size_t>(c.height));
    for (int y = 0; y < c.height; ++y)
        g[y].assign(c.pixels.begin() + static_cast<long>(y) * c.width,
                    c.pixels.begin() + static_cast<long>(y + 1) * c.width);
    return g;
}

}  // namespace

// Integer division truncates, so halfway from 0 to 31 gives 15, not 16.
u16 mix(u16 a, u16 b, int num, int den) {
    auto part = [&](int x, int y) { return x + (y - x) * num / den; };
    return rgb(part(red_of(a), red_of(b)), part(green_of(a), green_of(b)), part(blue_of(a), blue_of(b)));
}

// Pixels equal to clear are skipped so transparency survives. Every other pixel is treated as a
// 5:5:5 colour.
void shade_rect(canvas& c, int x0, int y0, int x1, int y1, u16 toward, int num, int den) {
    for (int y = std::max(y0, 0); y <= std::min(y1, c.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, c.width - 1); ++x)
            if (const int p = c.get(x, y); p != clear) c.set(x, y, mix(static_cast<u16>(p), toward, num, den));
}

void fill_rect(canvas& c, int x0, int y0, int x1, int y1, int value) {
    for (int y = std::max(y0, 0); y <= std::min(y1, c.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, c.width - 1); ++x) c.set(x, y, value);
}

// Pass t draws the four edges inset by t pixels, so a thickness of 0 draws nothing.
void outline_rect(canvas& c, int x0, int y0, int x1, int y1, int value, int thickness) {
    for (int t = 0; t < thickness; ++t) {
        fill_rect(c, x0 + t, y0 + t, x1 - t, y0 + t, value);
        fill_rect(c, x0 + t, y1 - t, x1 - t, y1 - t, value);
        fill_rect(c, x0 + t, y0 + t, x0 + t, y1 - t, value);
        fill_rect(c, x1 - t, y0 + t, x1 - t, y1 - t, value);
    }
}

// The bottom-right edges are drawn first. The top-left edges then stop one pixel short (x1 - t -
// 1), so the pixel at (x1, y0) keeps the bottom-right colour.
void bevel_rect(canvas& c, int x0, int y0, int x1, int y1, int face, int light, int dark, bool sunken) {
    fill_rect(c, x0, y0, x1, y1, face);
    const int top_left = sunken ? dark : light, bottom_right = sunken ? light : dark;
    for (int t = 0; t < 2; ++t) {
        fill_rect(c, x0 + t, y1 - t, x1 - t, y1 - t, bottom_right);
        fill_rect(c, x1 - t, y0 + t, x1 - t, y1 - t, bottom_right);
        fill_rect(c, x0 + t, y0 + t, x1 - t - 1, y0 + t, top_left);
        fill_rect(c, x0 + t, y0 + t, x0 + t, y1 - t - 1, top_left);
    }
}

void vertical_gradient(canvas& c, int x0, int y0, int x1, int y1, u16 top, u16 bottom) {
    // The span is at least 1, so a one-row gradient does not divide by zero. n counts from y0 even
    // when rows are clipped, so clipping does not shift the colours.
    const int span = std::max(y1 - y0, 1);
    for (int y = std::max(y0, 0); y <= std::min(y1, c.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, c.width - 1); ++x) {
            const int n = y - y0;
            c.set(x, y,
                  rgb(dithered(red_of(top), red_of(bottom), n, span, x, y),
                      dithered(green_of(top), green_of(bottom), n, span, x, y),
                      dithered(blue_of(top), blue_of(bottom), n, span, x, y)));
        }
}

// Adding radius to radius² widens the edge by about half a pixel. With radius 1 the test x²+y² <=
// 2 takes the whole 3x3 square; with radius 0 it takes just the centre.
void fill_disc(canvas& c, int cx, int cy, int radius, int value) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius + radius) c.set(cx + x, cy + y, value);
}

void ring(canvas& c, int cx, int cy, int radius, int thickness, int value) {
    const int inner = radius - thickness;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            const int d = x * x + y * y;
            if (d <= radius * radius + radius && d > inner * inner + inner) c.set(cx + x, cy + y, value);
        }
}

// One step per pixel along the longer axis, and each step stamps a square. A thickness of 3 spans
// -1 to 1 around the point; a thickness of 2 spans 0 to 1.
void line(canvas& c, int x0, int y0, int x1, int y1, int thickness, int value) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), steps = std::max(std::max(dx, dy), 1);
    const int lo = -(thickness - 1) / 2, hi = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        fill_rect(c, x + lo, y + lo, x + hi, y + hi, value);
    }
}

void fill_triangle(canvas& c, int x0, int y0, int x1, int y1, int x2, int y2, int value) {
    // A pixel belongs to the triangle when its centre lies on the inner side
    // of all three edges, whichever way round the corners are given.
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
    };
    // Zero area means the corners are collinear and nothing is drawn. The edge products are
    // computed in long.
    const long area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    for (int y = std::min({y0, y1, y2}); y <= std::max({y0, y1, y2}); ++y)
        for (int x = std::min({x0, x1, x2}); x <= std::max({x0, x1, x2}); ++x) {
            const long a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y), d = edge(x2, y2, x0, y0, x, y);
            if (area > 0 ? (a >= 0 && b >= 0 && d >= 0) : (a <= 0 && b <= 0 && d <= 0)) c.set(x, y, value);
        }
}

// Each row must end in a null character. If a key is listed twice, the later pair is applied last,
// so it wins.
void draw_art(canvas& c, int x, int y, const std::vector<const char*>& rows,
              const std::vector<std::pair<char, int>>& values) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int k = 0; rows[r][k] != 0; ++k)
            for (const auto& [key, value] : values)
                if (key == rows[r][k]) c.set(x + k, y + r, value);
}

void paste(canvas& to, const canvas& from, int x, int y) {
    for (int r = 0; r < from.height; ++r)
        for (int k = 0; k < from.width; ++k)
            if (const int p = from.get(k, r); p != clear) to.set(x + k, y + r, p);
}

int label_width(const glyph_font* font, const char* text, int scale) { return text_width(font, text) * scale; }

void draw_label(canvas& c, const glyph_font* font, int x, int y, const char* text, int scale) {
    const int w = text_width(font, text);
    if (w <= 0) return;
    // The buffer starts as no_pixel, so any pixel the text routine leaves unwritten stays
    // transparent.
    std::vector<u16> scratch(static_cast<std::size_t>(w) * glyph_rows, no_pixel);
    {
        // The videos are drawn on threads of their own, and the text routine
        // draws through the game's one drawing state: one label at a time.
        static std::mutex drawing_state;
        const std::lock_guard<std::mutex> one_at_a_time(drawing_state);
        // The scope is declared after the lock, so it is destroyed first: the drawing state is
        // restored before another thread can take the lock.
        text_surface_scope scope(w, glyph_rows);
        draw_text(scratch.data(), font, 0, 0, text);
    }
    for (int r = 0; r < glyph_rows; ++r)
        for (int k = 0; k < w; ++k) {
            const u16 p = scratch[static_cast<std::size_t>(r) * w + k];
            if (p == no_pixel) continue;
            // Each glyph pixel becomes a scale x scale square.
            fill_rect(c, x + k * scale, y + r * scale, x + k * scale + scale - 1, y + r * scale + scale - 1, p);
        }
}

void draw_label_centred(canvas& c, const glyph_font* font, int x0, int x1, int y, const char* text, int scale) {
    // Example: x0=0, x1=99 and a label 40 wide give x = (100 - 40) / 2 = 30.
    draw_label(c, font, x0 + (x1 - x0 + 1 - label_width(font, text, scale)) / 2, y, text, scale);
}

void draw_label_right(canvas& c, const glyph_font* font, int right, int y, const char* text) {
    // Example: right=99 and a width of 40 give x=60, so the last column drawn is 99.
    draw_label(c, font, right + 1 - label_width(font, text), y, text);
}

// encode16 and encode8 build the same grid and differ only in the second argument passed to
// picture_builder::encode.
bytes encode16(const canvas& c) { return picture_builder::encode(grid_of(c), 2); }

bytes encode8(const canvas& c) { return picture_builder::encode(grid_of(c), 1); }

}  // namespace sample_world

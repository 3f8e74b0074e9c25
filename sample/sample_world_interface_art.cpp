/*
 * Draws the panels' and pages' surfaces as palette-0 indices on a canvas, and builds that palette
 * as 256 colours with 5-bit channels. Parchment and inset give each pixel a brown level from
 * smooth noise. A 4 x 4 ordered dither then turns fractional levels into a mix of neighbouring
 * browns. Frames and plates are painted in layers, each later call overwriting the earlier ones.
 * Labels are drawn into a scratch canvas first, then copied pixel by pixel as the nearest palette
 * colour.
 */
#include "support/fast_in_debug.h"

#include "sample/sample_world_interface_art.h"

#include <algorithm>
#include <cmath>

#include "sample/sample_world_art.h"
#include "sample/sample_world_parts.h"

namespace sample_world {

std::vector<u16> interface_palette() {
    std::vector<u16> p(256, black);
    // brown(1) takes step 0 and brown(15) step 14 of the 14 steps between the two end colours.
    for (int n = 1; n < 16; ++n) p[n] = mix(rgb(3, 2, 1), rgb(25, 19, 11), n - 1, 14);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p[cube(r, g, b)] = rgb(r * 31 / 5, g * 31 / 5, b * 31 / 5);
    // Grey 0 is 0 and grey 23 is 31, so all 256 entries are set and index 0 stays black.
    for (int n = 0; n < 24; ++n) p[grey(n)] = rgb(n * 31 / 23, n * 31 / 23, n * 31 / 23);
    return p;
}

void sunken(canvas& c, int x0, int y0, int x1, int y1, int inside) {
    bevel_rect(c, x0, y0, x1, y1, inside, brown(10), brown(1), true);
}

void button(canvas& c, bool pressed) {
    bevel_rect(c, 0, 0, c.width - 1, c.height - 1, pressed ? brown(4) : brown(6), brown(11), brown(1), pressed);
}

namespace {

constexpr int bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Brown level v (fractions dithered) at (x, y).
int dithered_brown(double v, int x, int y) {
    // The threshold (cell + 0.5) / 16 lies between 1/32 and 31/32. With v = 10.2, only cells 13,
    // 14 and 15 push it past 11, so 3 of every 16 pixels take brown(11) and the rest brown(10).
    const int level = static_cast<int>(std::floor(v + (bayer4[y & 3][x & 3] + 0.5) / 16.0));
    return brown(std::clamp(level, 1, 15));
}

}  // namespace

void parchment(canvas& c, int x0, int y0, int x1, int y1, int seed) {
    for (int y = std::max(y0, 0); y <= std::min(y1, c.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, c.width - 1); ++x) {
            const double grain =
                0.65 * art::smooth_noise(x, y, 29, seed) + 0.35 * art::smooth_noise(x, y, 6, seed + 1) - 0.5;
            const int edge = std::min({x - x0, x1 - x, y - y0, y1 - y});
            // Within 16 pixels of a side of the rectangle, the level drops by 0.12 per pixel. At
            // the side itself, with no grain, it is 10.2 - 1.92 = 8.28.
            const double v = 10.2 + 2.6 * grain - 0.12 * std::max(0, 16 - edge);
            c.set(x, y, dithered_brown(v, x, y));
        }
}

void framed_parchment(canvas& c, int seed) {
    const int r = c.width - 1, b = c.height - 1;
    bevel_rect(c, 0, 0, r, b, brown(4), brown(8), brown(1));
    outline_rect(c, 2, 2, r - 2, b - 2, brown(1), 1);
    parchment(c, 3, 3, r - 3, b - 3, seed);
    outline_rect(c, 5, 5, r - 5, b - 5, brass, 1);
}

void inset(canvas& c, int x0, int y0, int x1, int y1) {
    for (int y = std::max(y0, 0); y <= std::min(y1, c.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, c.width - 1); ++x)
            c.set(x, y, dithered_brown(7.3 + 0.8 * art::smooth_noise(x, y, 17, 91) - 0.4, x, y));
    // The top and left rim are dark and the bottom and right light. The light edges are drawn
    // later, so they take the bottom-left and top-right corners.
    for (int t = 0; t < 2; ++t) {
        fill_rect(c, x0 + t, y0 + t, x1 - t, y0 + t, brown(4));
        fill_rect(c, x0 + t, y0 + t, x0 + t, y1 - t, brown(4));
        fill_rect(c, x0 + t, y1 - t, x1 - t, y1 - t, brown(12));
        fill_rect(c, x1 - t, y0 + t, x1 - t, y1 - t, brown(12));
    }
}

void plate(canvas& c, int x0, int y0, int x1, int y1) {
    fill_rect(c, x0, y0, x1, y1, brown(3));
    outline_rect(c, x0, y0, x1, y1, brown(1), 1);
    outline_rect(c, x0 + 1, y0 + 1, x1 - 1, y1 - 1, brass, 1);
}

void draw_label8(canvas& c, const glyph_font* font, int x, int y, const char* text) {
    canvas colours(label_width(font, text) + 1, label_height + 4);
    draw_label(colours, font, 0, 0, text);
    const std::vector<u16> palette = interface_palette();
    auto distance = [](u16 a, u16 b) {
        const int dr = ((a >> 10) & 31) - ((b >> 10) & 31), dg = ((a >> 5) & 31) - ((b >> 5) & 31),
                  db = (a & 31) - (b & 31);
        return dr * dr + dg * dg + db * db;
    };
    for (int r = 0; r < colours.height; ++r)
        for (int k = 0; k < colours.width; ++k) {
            const int p = colours.get(k, r);
            // Clear pixels are skipped, so whatever c already holds shows around the glyphs.
            if (p == clear) continue;
            int best = 0;
            // A strict less-than keeps the lowest index among equally near colours.
            for (int i = 1; i < 256; ++i)
                if (distance(palette[i], static_cast<u16>(p)) < distance(palette[best], static_cast<u16>(p))) best = i;
            c.set(x + k, y + r, best);
        }
}

void draw_label8_centred(canvas& c, const glyph_font* font, int x0, int x1, int y, const char* text) {
    // The label is centred in the inclusive span x0..x1: a span of 100 and a width of 40 start 30
    // pixels in. A label wider than the span starts left of x0.
    draw_label8(c, font, x0 + (x1 - x0 + 1 - label_width(font, text)) / 2, y, text);
}

}  // namespace sample_world

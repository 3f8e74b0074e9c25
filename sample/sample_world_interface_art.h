#pragma once
// What the game screen's pictures share (INTERF.RES, 8-bit pictures through
// palette 0 of the colour block): the palette's colours, the parchment the
// pages, the exchange screen and the travel banner are drawn on, the framed
// panels and buttons of the side panel, and labels in the game's fonts.
#include <vector>

#include "sample/sample_world_canvas.h"

namespace fixture {
struct interf_res_contents;
}

namespace sample_world {

// ---------------------------------------------------------------- palette 0
// 0 black; 1-15 a brown ramp for the panels; 16-231 a 6 x 6 x 6 colour cube;
// 232-255 greys.
constexpr int brown(int n) { return n; }                                    // 1 (darkest) to 15
constexpr int cube(int r, int g, int b) { return 16 + 36 * r + 6 * g + b; }  // each 0-5
constexpr int grey(int n) { return 232 + n; }                               // 0-23

std::vector<u16> interface_palette();

constexpr int ink = 0;
constexpr int steel = grey(18), wood = cube(2, 1, 0), skin = cube(5, 4, 3);
constexpr int brass = cube(4, 3, 1), bright_brass = cube(5, 4, 1);

// A pressed-in box of the panels' browns.
void sunken(canvas& c, int x0, int y0, int x1, int y1, int inside);
// The whole canvas as a raised button (or pressed in).
void button(canvas& c, bool pressed = false);

// Parchment over the rectangle: browns 8-12 in a soft grain, darker towards
// its edges.
void parchment(canvas& c, int x0, int y0, int x1, int y1, int seed);
// Parchment in a narrow wooden frame with a brass rule 5 pixels inside the
// canvas's edge, over the whole canvas: the info pages, the exchange screen
// and the travel banner.
void framed_parchment(canvas& c, int seed);
// A darker sheet set into the parchment, for text or values to stand on.
void inset(canvas& c, int x0, int y0, int x1, int y1);
// A small dark plate framed in brass, where a name or a number is written.
void plate(canvas& c, int x0, int y0, int x1, int y1);

// A label in one of the game's fonts, its colours taken to the nearest of
// palette 0.
void draw_label8(canvas& c, const glyph_font* font, int x, int y, const char* text);
void draw_label8_centred(canvas& c, const glyph_font* font, int x0, int x1, int y, const char* text);

// The info pages, the character sheet, their backdrop tile, the sheet's
// balance marker, the message box and the location picture's hint.
void add_page_pictures(fixture::interf_res_contents& set);
// The exchange screen's background, its trade panel and its buttons (the
// deal button is also the message box's OK).
void add_exchange_pictures(fixture::interf_res_contents& set);

}  // namespace sample_world

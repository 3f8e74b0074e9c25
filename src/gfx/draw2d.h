#pragma once
// The drawing state every blitter reads (destination row length, clip
// rectangle) and the routines on plain rectangles and on text.
#include "base/types.h"
#include "gfx/picture.h"

// Inclusive on all sides; nothing outside it is written. It must lie within
// the surface being drawn (callers that draw into a buffer of their own set a
// clip that fits it).
struct clip_rectangle {
    i32 x0;
    i32 x1;
    i32 y0;
    i32 y1;
};

extern clip_rectangle clip_rect;
extern i32 surface_width;  // pixels per row of the destination
extern i32 surface_pitch;  // bytes per row: 2 x surface_width

// [0] for 5:5:5, [1] for 5:6:5; mask n clears the n lowest bits of each field.
extern const u16 darken_masks[2][6];

void set_clip(i32 x0, i32 y0, i32 x1, i32 y1);
void set_surface_width(i32 width);

// A w x h rectangle at (x, y) cut to the clip: the first visible column and
// row of the rectangle and the visible size.
struct visible_area {
    i32 left_cut;
    i32 top_cut;
    i32 width;
    i32 height;
};
// False when nothing of the rectangle is visible (an empty rectangle included).
bool clip_area(i32 x, i32 y, i32 w, i32 h, visible_area& out);

// The part of a width x height picture placed at (x, y) that lies inside a
// clip: rows first_row..last_row, columns [left, right) in picture
// coordinates. False when none of it does (an empty picture included).
struct picture_window {
    i32 first_row;
    i32 last_row;
    i32 left;
    i32 right;
};
bool place_picture(i32 width, i32 height, i32 x, i32 y, const clip_rectangle& c, picture_window& w);

// Raw 16-bit pictures: w x h colours, rows of w pixels, no header.
void copy_rect16(u16* surface, const u16* picture, i32 x, i32 y, i32 w, i32 h);
// As copy_rect16, leaving the surface where the picture's pixel is 0.
void copy_rect16_keyed(u16* surface, const u16* picture, i32 x, i32 y, i32 w, i32 h);
// Copies the surface's visible part of the rectangle into buffer (rows of w);
// the buffer's pixels of the clipped-away part stay as they were.
void grab_rect16(const u16* surface, u16* buffer, i32 x, i32 y, i32 w, i32 h);
// colour: a 16-bit colour in the low half.
void fill_rect16(u16* surface, i32 x, i32 y, i32 w, i32 h, u32 colour);
// Divides every component by 2^n (n 0 to 5, 5 = black) in the rectangle.
void darken_rect(u16* surface, i32 x, i32 y, i32 w, i32 h, i32 n);

// Draws the NUL-terminated code-page-866 text with its top-left at (x, y),
// each glyph clipped like a sprite.
void draw_text(u16* surface, const glyph_font* font, i32 x, i32 y, const char* text);
// The pixels draw_text would advance.
i32 text_width(const glyph_font* font, const char* text);

#pragma once
// The finished picture of a human figure: its layers merged into one 16-bit
// picture and, for another body size, rescaled. Most figures of a frame
// show the same frame, layers and palettes as others and as in the frame
// before, so a finished picture is kept and found again by everything that
// decides its pixels: each layer's picture, first row and palette, the
// frame tint those palettes were made for, and the scale.
#include "base/types.h"
#include "gfx/picture.h"
#include "gfx/row_picture.h"

// A figure shows at most the marker, the body, the armour, the helmet, a
// shield and three weapons; a few more for safety.
constexpr i32 figure_layer_max = 12;

struct figure_layer {
    const rle_sprite8* picture;
    const palette16* palette;
    i32 first_row;
};

// What a figure is made of, in drawing order: a later layer covers an
// earlier one.
struct figure_recipe {
    figure_layer layers[figure_layer_max];
    i32 count = 0;
    bool scaled = false;
    float width_factor = 1.0f;
    float height_factor = 1.0f;
    // False when a layer may change under the same picture address (the
    // interface images of the selection markers): the figure is made for
    // this drawing only.
    bool keepable = true;
};

// A finished figure and where it goes from the drawing position: a rescaled
// figure moves so that its feet stay where they were, and a kept one is cut
// to the box of its opaque pixels. Made for this drawing only it is the
// composed picture; kept, it is laid out for copying.
struct finished_figure {
    const rle_sprite16* composed;  // exactly one of the two
    const row_picture* kept;
    i32 dx;
    i32 dy;
};

// The figure of the recipe: a kept one, or composed (using the span buffer)
// and kept (unless `keep_pictures` is off). Valid until the next figure is
// made.
finished_figure make_figure(const figure_recipe& recipe);

// Draws the figure at (x, y), opaque or 50 % translucent.
void draw_finished_figure(u16* surface, const finished_figure& figure, i32 x, i32 y, bool translucent);
// 1 when an opaque pixel of the figure drawn at (x, y) lies at hit_probe.
i32 hit_test_finished_figure(const finished_figure& figure, i32 x, i32 y);

#pragma once
// Interface pictures of the game screen: queued on the draw request lists,
// or drawn straight into a surface. A picture the loaded set does not hold,
// or one without a palette, is left out rather than drawn as something else.
#include "base/types.h"
#include "gfx/picture.h"

constexpr i32 screen_frame_image = 3;  // the side panel, the bottom bar and the status line

// Image `image` drawn through `palette`, on the overlay list.
void overlay_interface_image(i32 image, const palette16* palette, i32 x, i32 y, i32 clip_x0, i32 clip_y0,
                             i32 clip_x1, i32 clip_y1);
// The same, through the image's own palette.
void overlay_interface_image(i32 image, i32 x, i32 y, i32 clip_x0, i32 clip_y0, i32 clip_x1, i32 clip_y1);
// The screen frame at (x, y) through its own palette, on the image list, so
// that everything else of the panel is drawn over it.
void queue_screen_frame(i32 x, i32 y, i32 clip_x0, i32 clip_y0, i32 clip_x1, i32 clip_y1);
// Width and height of an interface picture; 0 x 0 when the set lacks it.
struct picture_size {
    i32 width, height;
};
picture_size interface_picture_size(i32 image);

// Draws interface image `image` with its own palette; nothing when the
// image names no picture.
void draw_interface_image(u16* surface, i32 image, i32 x, i32 y);

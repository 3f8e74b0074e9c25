#pragma once
// Frame composition: one frame of the game composed in the back buffer and
// shown by copying only the rectangle that changed. Everything that draws
// during the game draws while `render_frame` runs, into `frame_pixels`.
#include "base/types.h"

struct unit;

constexpr i32 cursor_box_size = 100;  // the game's cursor pictures fit in 100 x 100
constexpr i32 fade_black = 10;        // the fade level at which the map area is black

// The locked back buffer's pixels (1024 a row) during `render_frame`.
extern u16* frame_pixels;

// The screen under the game's cursor as it was before the cursor was drawn,
// and where it was taken (the mouse position of the last frame).
extern u16 cursor_backing[cursor_box_size * cursor_box_size];
extern i32 cursor_backing_x;
extern i32 cursor_backing_y;
// Clears the backing: nothing has been saved under the cursor yet, so the
// next frame has nothing to put back.
void forget_cursor_backing();

// How dark the map area is drawn (0 to 10) and what is added to it each frame
// (+1 fading out, -1 fading in, 0 still).
extern i32 fade_level;
extern i32 fade_step;

// Composes one frame and shows it. Draws nothing while the program is
// stopping or a video plays; a frame whose back buffer cannot be locked is
// skipped, and its queued requests wait for the next one.
void render_frame();

// An inclusive rectangle of screen pixels that grows to cover what a frame
// changed.
struct changed_rect {
    i32 x0, y0, x1, y1;
};
void grow_changed_rect(changed_rect& r, i32 x0, i32 y0, i32 x1, i32 y1);

// Draws interface image `image` with its own palette; nothing when the
// image names no picture.
void draw_interface_image(u16* surface, i32 image, i32 x, i32 y);

// The unit whose paper doll the game screen shows: over the side panel the
// member whose portrait is under the pointer while that member is able, over
// the map the unit under the pointer; else the first selected unit.
unit* choose_doll_unit();

// Drops a copy to the screen that is still owed (new surfaces owe nothing).
void forget_missed_copy();

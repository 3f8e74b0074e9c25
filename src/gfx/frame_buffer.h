#pragma once
// The frame buffer: the locked back buffer a frame is drawn into, the screen
// saved under the game's cursor, the rectangle a frame changed, the drawing
// of the queued requests and the copy of what changed to the screen.
#include "base/types.h"

constexpr i32 cursor_box_size = 100;  // the game's cursor pictures fit in 100 x 100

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
// Puts the saved box back where it was taken; nothing before a frame took one.
void put_back_cursor_backing();
// Saves the box of `frame_pixels` at (x, y), the one the next frame puts back.
void take_cursor_backing(i32 x, i32 y);

// An inclusive rectangle of screen pixels that grows to cover what a frame
// changed.
struct changed_rect {
    i32 x0, y0, x1, y1;
};
void grow_changed_rect(changed_rect& r, i32 x0, i32 y0, i32 x1, i32 y1);

// Draws the queued requests into `frame_pixels`, images under overlays under
// texts, each list in the order it was queued, and empties the lists; every
// request's clip grows `dirty`.
void flush_draw_lists(changed_rect& dirty);

// Unlocks the back buffer and copies `dirty` to the screen. A copy that did
// not happen is made up by the next one: after a lost surface the whole
// frame, after any other failure the missed rectangle with the next frame's.
void show_changed_rect(changed_rect dirty);
// Drops a copy to the screen that is still owed (new surfaces owe nothing).
void forget_missed_copy();

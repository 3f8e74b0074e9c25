#pragma once
// A part of the frame that frames draw again and again the same way over
// whatever lies beneath it (a page over the side panel's backdrop tiles):
// what it draws is kept, with which of its pixels it draws, and copied from
// there for as long as everything it is drawn from stays byte for byte what
// it was made from. The pixels are those that drawing it anew gives. With
// `keep_pictures` off it is drawn anew every time.
#include "base/types.h"
#include "gfx/draw2d.h"

// Bytes a kept area is drawn from: a picture, its palette, a setting.
struct area_source {
    const void* bytes;
    u32 length;
};

// Draws what `compose` draws into `frame_pixels` within `area`, and leaves
// the clip as `compose` leaves it. `compose` draws through clips that lie
// within `area` onto a surface of `screen_width` pixels a row, reads nothing
// of what lies beneath and changes nothing but the pixels and the clip;
// `sources` are everything else its pixels depend on.
void draw_kept_area(const clip_rectangle& area, const area_source* sources, i32 source_count, void (*compose)());

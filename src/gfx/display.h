#pragma once
// The display: the visible screen and the one back buffer every frame is
// composed in, through the platform layer's DirectDraw-shaped display. The
// CPU composes each frame; the only hardware operation is the copy of a
// rectangle of the back buffer to the screen.
#include "base/types.h"
#include "platform/platform.h"

struct rle_sprite16;

constexpr i32 screen_width = 1024;
constexpr i32 screen_height = 768;
constexpr u32 green_mask_565 = 0x07E0;

// The game screen's layout: the side panel fills the columns left of the map
// area, the bottom bar the rows from `map_area_bottom` down.
constexpr i32 side_panel_width = 140;
constexpr i32 map_area_bottom = 708;
extern i32 view_top;  // top screen row of the map area; 0 for the whole run

// 16 when pixels are 5:6:5, 15 when 5:5:5; fixed once the display is open.
extern i32 pixel_format;

// Whether the display object, the visible surface and the back buffer exist.
extern bool direct_draw;
extern bool primary_surface;
extern bool back_surface;

// The source rectangle of the last copy to the screen (right, bottom exclusive).
extern plat::rect blit_rect;

// Set when a surface was lost: the back buffer keeps its pixels, but the
// screen does not, so the next copy covers the whole frame.
extern bool screen_needs_full_copy;

// Opens the 1024 x 768 16-bit display with the full screen as the drawing
// state and the view at the map's top, and learns the pixel format. 1 when
// the display is up, 0 on failure.
i32 create_display();
// Draws the start-up picture and shows the whole back buffer.
void show_startup_picture(const rle_sprite16* picture);
// Releases what exists of the display and shows the system pointer again.
void close_display();

// Locks the back buffer, trying again while it is still drawing; a lost
// surface restores both surfaces. On `ok`, `pixels` holds the buffer.
plat::surface_result lock_back_surface(u16** pixels);
// Restores the visible surface, then the back buffer, after a loss.
void restore_surfaces();

#pragma once
// Draw request lists: the interface queues its pictures and texts during a
// tick, and the frame renderer draws them on top of the screen it composed
// (images under overlays under texts), each through its own clip rectangle,
// and empties the lists.
#include <cstddef>

#include "base/types.h"

struct palette16;
struct glyph_font;

constexpr i32 draw_list_capacity = 200;
constexpr i32 text_slot_size = 128;  // bytes of one queued text, its final NUL included

// What a request's `palette` field says about its picture.
constexpr i32 request_sprite16 = 0;   // an rle_sprite16
constexpr i32 request_raw_keyed = -1; // overlay only: a raw 16-bit picture, colour key 0
constexpr i32 request_sprite8 = 1;    // an rle_sprite8 through the palette beside the request
                                      // (text list: the font beside the request)

#pragma pack(push, 1)
struct draw_request {
    // Index of the request's picture in its list's picture array (text list:
    // index of its slot in `text_list_strings`). Never an address.
    u32 image;
    i32 palette;  // one of the request_* values above
    i32 x;        // screen position of the top-left pixel
    i32 clip_x0;  // clip rectangle, inclusive
    i32 clip_x1;
    i32 y;
    i32 clip_y0;
    i32 clip_y1;
};
#pragma pack(pop)
static_assert(sizeof(draw_request) == 32);
static_assert(offsetof(draw_request, palette) == 4);
static_assert(offsetof(draw_request, x) == 8);
static_assert(offsetof(draw_request, clip_x0) == 12);
static_assert(offsetof(draw_request, clip_x1) == 16);
static_assert(offsetof(draw_request, y) == 20);
static_assert(offsetof(draw_request, clip_y0) == 24);
static_assert(offsetof(draw_request, clip_y1) == 28);

extern draw_request image_list[draw_list_capacity];
extern draw_request overlay_list[draw_list_capacity];
extern draw_request text_list[draw_list_capacity];
extern i32 image_list_count;
extern i32 overlay_list_count;
extern i32 text_list_count;
extern char text_list_strings[draw_list_capacity][text_slot_size];

// The addresses behind the requests (records hold indexes, the addresses live
// here): picture and palette of request i of each picture list, font of text i.
extern const void* image_list_pictures[draw_list_capacity];
extern const palette16* image_list_palettes[draw_list_capacity];
extern const void* overlay_list_pictures[draw_list_capacity];
extern const palette16* overlay_list_palettes[draw_list_capacity];
extern const glyph_font* text_list_fonts[draw_list_capacity];

// The palette argument of `queue_overlay` for a raw 16-bit picture of
// (clip_x1 - clip_x0 + 1) x (clip_y1 - clip_y0 + 1) pixels drawn with colour
// key 0. It marks the kind only; nothing is read through it.
extern const palette16* const raw_picture;

// Appends a picture: palette null for an rle_sprite16, else the palette16 of
// an rle_sprite8. The picture and palette are referenced, not copied: they must
// stay in place until the frame is drawn. A request beyond the 200th of a
// list is dropped. `image_list` takes no raw pictures.
void queue_image(const void* image, const palette16* palette, i32 x, i32 y, i32 clip_x0, i32 clip_y0,
                 i32 clip_x1, i32 clip_y1);
// As `queue_image`, onto the overlay list; palette may also be `raw_picture`.
void queue_overlay(const void* image, const palette16* palette, i32 x, i32 y, i32 clip_x0, i32 clip_y0,
                   i32 clip_x1, i32 clip_y1);
// Copies the NUL-terminated code-page-866 text (at most 127 bytes of it; the
// rest is cut) into its slot and appends a request to draw it in `font`.
void queue_text(const char* text, const glyph_font* font, i32 x, i32 y, i32 clip_x0, i32 clip_y0,
                i32 clip_x1, i32 clip_y1);

// Empties the three lists: nothing queued so far is drawn.
void empty_draw_lists();

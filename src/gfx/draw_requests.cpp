#include "gfx/draw_requests.h"

#include <cstring>

draw_request image_list[draw_list_capacity];
draw_request overlay_list[draw_list_capacity];
draw_request text_list[draw_list_capacity];
i32 image_list_count;
i32 overlay_list_count;
i32 text_list_count;
char text_list_strings[draw_list_capacity][text_slot_size];

const void* image_list_pictures[draw_list_capacity];
const palette16* image_list_palettes[draw_list_capacity];
const void* overlay_list_pictures[draw_list_capacity];
const palette16* overlay_list_palettes[draw_list_capacity];
const glyph_font* text_list_fonts[draw_list_capacity];

namespace {

// Any object's address serves as the raw-picture mark; it is never read.
const char raw_picture_mark = 0;

// Fills a request's position and clip. The arguments come as x, y, then the
// clip as x0, y0, x1, y1; the record keeps x with the horizontal clip.
void fill_request(draw_request& r, i32 slot, i32 kind, i32 x, i32 y, i32 clip_x0, i32 clip_y0, i32 clip_x1,
                  i32 clip_y1) {
    r.image = static_cast<u32>(slot);
    r.palette = kind;
    r.x = x;
    r.clip_x0 = clip_x0;
    r.clip_x1 = clip_x1;
    r.y = y;
    r.clip_y0 = clip_y0;
    r.clip_y1 = clip_y1;
}

i32 picture_kind(const palette16* palette) {
    if (palette == nullptr) return request_sprite16;
    if (palette == raw_picture) return request_raw_keyed;
    return request_sprite8;
}

}  // namespace

const palette16* const raw_picture = reinterpret_cast<const palette16*>(&raw_picture_mark);

void queue_image(const void* image, const palette16* palette, i32 x, i32 y, i32 clip_x0, i32 clip_y0,
                 i32 clip_x1, i32 clip_y1) {
    if (image_list_count < 0 || image_list_count >= draw_list_capacity) return;
    // Only the overlay list draws raw pictures; one queued here could only be
    // misread as a run-length picture.
    if (palette == raw_picture) return;
    const i32 slot = image_list_count;
    fill_request(image_list[slot], slot, picture_kind(palette), x, y, clip_x0, clip_y0, clip_x1, clip_y1);
    image_list_pictures[slot] = image;
    image_list_palettes[slot] = palette;
    ++image_list_count;
}

void queue_overlay(const void* image, const palette16* palette, i32 x, i32 y, i32 clip_x0, i32 clip_y0,
                   i32 clip_x1, i32 clip_y1) {
    if (overlay_list_count < 0 || overlay_list_count >= draw_list_capacity) return;
    const i32 slot = overlay_list_count;
    fill_request(overlay_list[slot], slot, picture_kind(palette), x, y, clip_x0, clip_y0, clip_x1, clip_y1);
    overlay_list_pictures[slot] = image;
    overlay_list_palettes[slot] = palette;
    ++overlay_list_count;
}

void queue_text(const char* text, const glyph_font* font, i32 x, i32 y, i32 clip_x0, i32 clip_y0, i32 clip_x1,
                i32 clip_y1) {
    if (text_list_count < 0 || text_list_count >= draw_list_capacity) return;
    const i32 slot = text_list_count;
    // A text longer than its slot is cut: code page 866 has one byte a
    // character, so any cut leaves whole characters.
    char* copy = text_list_strings[slot];
    const std::size_t length = strnlen(text, text_slot_size - 1);
    if (length > 0) std::memcpy(copy, text, length);
    copy[length] = '\0';
    fill_request(text_list[slot], slot, request_sprite8, x, y, clip_x0, clip_y0, clip_x1, clip_y1);
    text_list_fonts[slot] = font;
    ++text_list_count;
}

void empty_draw_lists() { image_list_count = overlay_list_count = text_list_count = 0; }

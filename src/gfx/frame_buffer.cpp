/*
 * Draws a frame's queued requests into the locked back buffer, keeps the box of screen under the
 * game's cursor, and copies what changed to the screen. take_cursor_backing saves a box that a
 * later put_back_cursor_backing restores. flush_draw_lists grows one changed_rect, and
 * show_changed_rect cuts it to the screen and copies it after unlocking the back buffer. A copy
 * that fails is held in file state and merged into the next one.
 */
#include "gfx/frame_buffer.h"

#include <algorithm>
#include <cstring>

#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/picture.h"
#include "gfx/sprite.h"

u16* frame_pixels;
u16 cursor_backing[cursor_box_size * cursor_box_size];
// This is only a starting position: nothing is put back from it until take_cursor_backing sets
// cursor_backing_taken.
i32 cursor_backing_x = 512;
i32 cursor_backing_y = 384;

namespace {

constexpr i32 screen_right = screen_width - 1;
constexpr i32 screen_bottom = screen_height - 1;

// Whether the backing holds the screen under a cursor a frame drew; until
// then there is nothing to put back, and the screen stays as drawn.
bool cursor_backing_taken;

// A copy to the screen that did not happen; its rectangle goes with the next.
bool copy_missed;
// Stored already cut to the screen, because show_changed_rect saves the clamped rectangle.
changed_rect missed_rect;

// ---------------------------------------------------------------- the lists

// The request's clip, cut to the screen: a request never draws outside the
// back buffer, whatever rectangle its caller gave. False when nothing is left.
bool set_request_clip(const draw_request& r) {
    // Example: a clip from x = -5 to past screen_right becomes 0 to screen_right. A clip lying
    // wholly left of the screen ends with x0 > x1 and draws nothing.
    const i32 x0 = std::max(r.clip_x0, 0), y0 = std::max(r.clip_y0, 0);
    const i32 x1 = std::min(r.clip_x1, screen_right), y1 = std::min(r.clip_y1, screen_bottom);
    if (x0 > x1 || y0 > y1) return false;
    set_clip(x0, y0, x1, y1);
    return true;
}

void draw_picture_request(const draw_request& r, const void* picture, const palette16* palette) {
    if (picture == nullptr) return;
    // The request's palette field picks the picture kind. Raw keyed pixels take their size from
    // the inclusive clip, so a clip from 0 to 31 copies 32 columns. An 8-bit sprite with no
    // palette is skipped.
    if (r.palette == request_raw_keyed) {
        copy_rect16_keyed(frame_pixels, static_cast<const u16*>(picture), r.x, r.y, r.clip_x1 - r.clip_x0 + 1,
                          r.clip_y1 - r.clip_y0 + 1);
    } else if (r.palette == request_sprite16) {
        draw_sprite16(frame_pixels, static_cast<const rle_sprite16*>(picture), r.x, r.y);
    } else if (palette != nullptr) {
        draw_sprite8(frame_pixels, static_cast<const rle_sprite8*>(picture), palette, r.x, r.y);
    }
}

// A count another routine set out of range reads as what it can mean.
i32 queued(i32 count) { return std::clamp(count, 0, draw_list_capacity); }

void flush_picture_list(const draw_request* list, i32& count, const void* const* pictures,
                        const palette16* const* palettes, changed_rect& dirty) {
    const i32 n = queued(count);
    for (i32 i = 0; i < n; ++i) {
        const draw_request& r = list[i];
        // image indexes both the picture and the palette arrays, so an index at or past
        // draw_list_capacity draws nothing.
        if (r.image < static_cast<u32>(draw_list_capacity) && set_request_clip(r))
            draw_picture_request(r, pictures[r.image], palettes[r.image]);
        // The request's clip grows dirty even when nothing was drawn, and it is not cut to the
        // screen here; show_changed_rect cuts it later.
        grow_changed_rect(dirty, r.clip_x0, r.clip_y0, r.clip_x1, r.clip_y1);
    }
    // The count is reset even when it was out of range, so the next frame starts from an empty
    // list.
    count = 0;
}

void flush_text_list(changed_rect& dirty) {
    const i32 n = queued(text_list_count);
    for (i32 i = 0; i < n; ++i) {
        const draw_request& r = text_list[i];
        // A slot that has no font is skipped but still widens dirty.
        if (r.image < static_cast<u32>(draw_list_capacity) && text_list_fonts[r.image] != nullptr &&
            set_request_clip(r))
            draw_text(frame_pixels, text_list_fonts[r.image], r.x, r.y, text_list_strings[r.image]);
        grow_changed_rect(dirty, r.clip_x0, r.clip_y0, r.clip_x1, r.clip_y1);
    }
    text_list_count = 0;
}

}  // namespace

// Uses only min and max, so a rectangle that starts with x0 > x1 and y0 > y1 becomes exactly the
// first rectangle given.
void grow_changed_rect(changed_rect& r, i32 x0, i32 y0, i32 x1, i32 y1) {
    r.x0 = std::min(r.x0, x0);
    r.y0 = std::min(r.y0, y0);
    r.x1 = std::max(r.x1, x1);
    r.y1 = std::max(r.y1, y1);
}

void forget_cursor_backing() {
    std::memset(cursor_backing, 0, sizeof cursor_backing);
    cursor_backing_taken = false;
}

void put_back_cursor_backing() {
    if (cursor_backing_taken)
        copy_rect16(frame_pixels, cursor_backing, cursor_backing_x, cursor_backing_y, cursor_box_size,
                    cursor_box_size);
}

void take_cursor_backing(i32 x, i32 y) {
    cursor_backing_x = x;
    cursor_backing_y = y;
    grab_rect16(frame_pixels, cursor_backing, x, y, cursor_box_size, cursor_box_size);
    cursor_backing_taken = true;
}

void flush_draw_lists(changed_rect& dirty) {
    flush_picture_list(image_list, image_list_count, image_list_pictures, image_list_palettes, dirty);
    flush_picture_list(overlay_list, overlay_list_count, overlay_list_pictures, overlay_list_palettes, dirty);
    flush_text_list(dirty);
}

void show_changed_rect(changed_rect dirty) {
    // Merging the missed rectangle lets pixels drawn in a frame whose copy failed still reach the
    // screen.
    if (copy_missed) grow_changed_rect(dirty, missed_rect.x0, missed_rect.y0, missed_rect.x1, missed_rect.y1);
    if (screen_needs_full_copy) dirty = {0, 0, screen_right, screen_bottom};
    dirty.x0 = std::max(dirty.x0, 0);
    dirty.y0 = std::max(dirty.y0, 0);
    dirty.x1 = std::min(dirty.x1, screen_right);
    dirty.y1 = std::min(dirty.y1, screen_bottom);
    // blit_rect is exclusive at its right and bottom edges: a dirty rectangle from 10,20 to 30,40
    // becomes 10,20,31,41.
    blit_rect = {dirty.x0, dirty.y0, dirty.x1 + 1, dirty.y1 + 1};
    // The copy reads from the back buffer after it is unlocked, so all drawing must be finished
    // before this call.
    plat::display_unlock_back();
    const plat::surface_result result = plat::display_copy_to_screen(dirty.x0, dirty.y0, blit_rect);
    // Cleared before the result is checked. Only another failure records a rectangle again, and
    // dirty already includes any older missed rectangle.
    copy_missed = false;
    if (result == plat::surface_result::ok) {
        screen_needs_full_copy = false;
    } else if (result == plat::surface_result::lost) {
        restore_surfaces();
    } else {
        copy_missed = true;
        missed_rect = dirty;
    }
}

void forget_missed_copy() {
    copy_missed = false;
    screen_needs_full_copy = false;
}

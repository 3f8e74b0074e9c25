/*
 * Opens and closes the display through the platform layer and keeps a flag for each object that
 * exists, so that releasing touches only what was made. create_display resets the drawing state
 * first: the view top, a full-screen clip, the row length and the cursor backing. It then makes
 * the display object, unless one is already there, and the two surfaces. The pixel format is
 * learned from the primary surface's green mask. Locking waits out a surface that is still
 * drawing, and a lost surface is restored and marks the next copy as full-screen.
 */
#include "gfx/display.h"

#include "gfx/draw2d.h"
#include "gfx/frame_buffer.h"
#include "gfx/picture.h"
#include "gfx/sprite.h"

// 16 only until create_surfaces reads the real green mask.
i32 pixel_format = 16;
bool direct_draw;
bool primary_surface;
bool back_surface;
plat::rect blit_rect;
bool screen_needs_full_copy;
i32 view_top = 0;

namespace {

constexpr i32 display_bits = 16;

// Each flag is cleared as its surface goes, so a second call releases nothing.
void release_surfaces() {
    if (primary_surface) {
        plat::display_release_primary();
        primary_surface = false;
    }
    if (back_surface) {
        plat::display_release_back();
        back_surface = false;
    }
}

// Creates the display object and takes the screen for the program; 0 when
// there is no display at all (nothing to release then).
i32 create_display_object() {
    plat::show_system_cursor(false);  // the game draws its own pointer
    if (!plat::display_create()) return 0;
    direct_draw = true;
    return 1;
}

// Steps that build the two surfaces; 0 on the first that fails.
i32 create_surfaces() {
    // Releasing first means a repeated create_display rebuilds the surfaces from none.
    release_surfaces();
    if (!plat::display_set_mode(screen_width, screen_height, display_bits)) return 0;
    if (!plat::display_create_primary()) return 0;
    primary_surface = true;
    // A 0x07E0 green mask means six green bits (5:6:5, format 16); any other mask is taken as
    // 5:5:5.
    pixel_format = plat::display_green_mask() == green_mask_565 ? 16 : 15;
    if (!plat::display_create_back(screen_width, screen_height)) return 0;
    back_surface = true;
    return 1;
}

}  // namespace

i32 create_display() {
    view_top = 0;
    set_clip(0, 0, screen_width - 1, screen_height - 1);
    set_surface_width(screen_width);
    forget_cursor_backing();
    // direct_draw already set means the display object survives from an earlier call and is
    // reused.
    if (!direct_draw && !create_display_object()) return 0;
    if (!create_surfaces()) {
        // The flags record which steps succeeded, so close_display releases exactly those.
        close_display();
        return 0;
    }
    forget_missed_copy();
    return 1;
}

void show_startup_picture(const rle_sprite16* picture) {
    u16* pixels = nullptr;
    const bool locked = lock_back_surface(&pixels) == plat::surface_result::ok;
    if (locked) draw_sprite16(pixels, picture, 0, 0);
    blit_rect = {0, 0, screen_width, screen_height};
    // Only a buffer that was locked is unlocked.
    if (locked) plat::display_unlock_back();
    // The copy runs even if the lock failed; a lost copy restores the surfaces.
    if (plat::display_copy_to_screen(0, 0, blit_rect) == plat::surface_result::lost) restore_surfaces();
}

void close_display() {
    if (direct_draw) {
        release_surfaces();
        plat::display_release();
        direct_draw = false;
    }
    plat::show_system_cursor(true);
}

plat::surface_result lock_back_surface(u16** pixels) {
    plat::surface_result result;
    do {
        result = plat::display_lock_back(pixels);
    } while (result == plat::surface_result::still_drawing);
    if (result == plat::surface_result::lost) restore_surfaces();
    return result;
}

void restore_surfaces() {
    plat::display_restore();
    // The back buffer keeps its pixels but the screen does not, so the next copy must cover
    // everything.
    screen_needs_full_copy = true;
}

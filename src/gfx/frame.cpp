#include "gfx/frame.h"

#include <algorithm>
#include <cstring>

#include "base/process.h"
#include "data/settings.h"
#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/picture.h"
#include "gfx/sprite.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "sound/sound.h"
#include "ui/exchange_screen.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/paper_doll.h"
#include "ui/info_panel.h"
#include "units/units.h"
#include "view/hover.h"
#include "view/camera.h"
#include "view/location_view.h"
#include "view/cursor.h"
#include "world/locations.h"
#include "world/world_map.h"

u16* frame_pixels;
u16 cursor_backing[cursor_box_size * cursor_box_size];
i32 cursor_backing_x = 512;
i32 cursor_backing_y = 384;
i32 fade_level;
i32 fade_step;

namespace {

constexpr i32 screen_right = screen_width - 1;
constexpr i32 screen_bottom = screen_height - 1;
constexpr i32 travel_banner_image = 213;  // shown over the world map while travelling
constexpr i32 travel_banner_y = 287;

// Whether the backing holds the screen under a cursor a frame drew; until
// then there is nothing to put back, and the screen stays as drawn.
bool cursor_backing_taken;

// A copy to the screen that did not happen; its rectangle goes with the next.
bool copy_missed;
changed_rect missed_rect;

// ---------------------------------------------------------------- the lists

// The request's clip, cut to the screen: a request never draws outside the
// back buffer, whatever rectangle its caller gave. False when nothing is left.
bool set_request_clip(const draw_request& r) {
    const i32 x0 = std::max(r.clip_x0, 0), y0 = std::max(r.clip_y0, 0);
    const i32 x1 = std::min(r.clip_x1, screen_right), y1 = std::min(r.clip_y1, screen_bottom);
    if (x0 > x1 || y0 > y1) return false;
    set_clip(x0, y0, x1, y1);
    return true;
}

void draw_picture_request(const draw_request& r, const void* picture, const palette16* palette) {
    if (picture == nullptr) return;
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
        if (r.image < static_cast<u32>(draw_list_capacity) && set_request_clip(r))
            draw_picture_request(r, pictures[r.image], palettes[r.image]);
        grow_changed_rect(dirty, r.clip_x0, r.clip_y0, r.clip_x1, r.clip_y1);
    }
    count = 0;
}

void flush_text_list(changed_rect& dirty) {
    const i32 n = queued(text_list_count);
    for (i32 i = 0; i < n; ++i) {
        const draw_request& r = text_list[i];
        if (r.image < static_cast<u32>(draw_list_capacity) && text_list_fonts[r.image] != nullptr &&
            set_request_clip(r))
            draw_text(frame_pixels, text_list_fonts[r.image], r.x, r.y, text_list_strings[r.image]);
        grow_changed_rect(dirty, r.clip_x0, r.clip_y0, r.clip_x1, r.clip_y1);
    }
    text_list_count = 0;
}

// Images under overlays under texts, each list in the order it was queued.
void flush_draw_lists(changed_rect& dirty) {
    flush_picture_list(image_list, image_list_count, image_list_pictures, image_list_palettes, dirty);
    flush_picture_list(overlay_list, overlay_list_count, overlay_list_pictures, overlay_list_palettes, dirty);
    flush_text_list(dirty);
}

// ---------------------------------------------------------------- game screen

void draw_panel_screen(changed_rect& dirty) {
    if (panel_mode == panel_world_map) {
        dirty = {0, 0, screen_right, screen_bottom};
        world_map_frame(frame_pixels);
        // The world map may have put up a full-screen picture just now.
        if (current_location == -1 && picture_shown == 0)
            draw_interface_image(frame_pixels, travel_banner_image, 0, travel_banner_y);
    } else if (panel_mode == panel_exchange) {
        grow_changed_rect(dirty, side_panel_width, view_top, screen_right, map_area_bottom);
        draw_exchange_screen();
    } else if (panel_mode != panel_map) {
        grow_changed_rect(dirty, side_panel_width, view_top, screen_right, map_area_bottom);
        draw_info_panel(panel_mode - 1);
    }
}

void draw_game_screen(changed_rect& dirty) {
    if (panel_mode != panel_world_map && (panel_mode == panel_map || !panel_backdrop)) {
        draw_location_view(frame_pixels);
        dirty.x0 = 0;
        dirty.x1 = screen_right;
        dirty.y0 = std::min(dirty.y0, view_top);
        dirty.y1 = std::max(dirty.y1, screen_height);
    }
    draw_panel_screen(dirty);
    flush_draw_lists(dirty);
    if (picture_shown == 0 && !(panel_mode == panel_world_map && current_location == -1)) {
        dirty.x0 = 0;
        dirty.y1 = std::max(dirty.y1, map_area_bottom);
        draw_doll(frame_pixels, choose_doll_unit());
    }
}

// ---------------------------------------------------------------- on top

// Darkens the map area by half the fade level and moves the level one step.
// A fade that stands at level 0 has nothing left to do, whichever way it
// was going, so its step ends there too.
void apply_fade(changed_rect& dirty) {
    if (fade_level == 0) {
        fade_step = 0;
        return;
    }
    grow_changed_rect(dirty, side_panel_width, view_top, screen_right, view_top + map_area_bottom - 1);
    darken_rect(frame_pixels, side_panel_width, view_top, screen_width - side_panel_width, map_area_bottom,
                fade_level / 2);
    fade_level += fade_step;
    if (fade_level >= fade_black || fade_level == 0) fade_step = 0;
}

// Saves the screen under the pointer and draws the game's own cursor there;
// its hot spot is the picture's top-left pixel.
void draw_cursor(changed_rect& dirty) {
    cursor_backing_x = mouse_x;
    cursor_backing_y = mouse_y;
    grow_changed_rect(dirty, mouse_x, mouse_y, mouse_x + cursor_box_size - 1, mouse_y + cursor_box_size - 1);
    grab_rect16(frame_pixels, cursor_backing, mouse_x, mouse_y, cursor_box_size, cursor_box_size);
    cursor_backing_taken = true;
    if (cursor_mode == cursor_item_held) {
        draw_interface_image(frame_pixels, item_icon(held_item), mouse_x, mouse_y);
        return;
    }
    const i32 code = cursor_under_mouse();
    if (code >= 0 && code < cursor_image_count && cursor_images[code] != nullptr)
        draw_sprite16(frame_pixels, cursor_images[code], mouse_x, mouse_y);
}

// Copies what changed to the screen. A copy that did not happen is made up
// by the next one: after a lost surface the whole frame, after any other
// failure the missed rectangle with the next frame's.
void show_changed_rect(changed_rect dirty) {
    if (copy_missed) grow_changed_rect(dirty, missed_rect.x0, missed_rect.y0, missed_rect.x1, missed_rect.y1);
    if (screen_needs_full_copy) dirty = {0, 0, screen_right, screen_bottom};
    dirty.x0 = std::max(dirty.x0, 0);
    dirty.y0 = std::max(dirty.y0, 0);
    dirty.x1 = std::min(dirty.x1, screen_right);
    dirty.y1 = std::min(dirty.y1, screen_bottom);
    blit_rect = {dirty.x0, dirty.y0, dirty.x1 + 1, dirty.y1 + 1};
    plat::display_unlock_back();
    const plat::surface_result result = plat::display_copy_to_screen(dirty.x0, dirty.y0, blit_rect);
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

}  // namespace

void draw_interface_image(u16* surface, i32 image, i32 x, i32 y) {
    const void* picture = interface_picture(image);
    const palette16* palette = interface_palette(image);
    if (picture != nullptr && palette != nullptr)
        draw_sprite8(surface, static_cast<const rle_sprite8*>(picture), palette, x, y);
}

unit* choose_doll_unit() {
    if (mouse_x < side_panel_width) {
        if ((hover_code & 0xFF) == portrait_hit_kind) {
            unit* member = player_group_member(static_cast<i32>(hover_code) / 256);
            if (member != nullptr && unit_is_able(member)) return member;
        }
        return selection[0];
    }
    unit* hovered = unit_by_id(hovered_unit);
    return hovered != nullptr ? hovered : selection[0];
}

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

void forget_missed_copy() {
    copy_missed = false;
    screen_needs_full_copy = false;
}

void render_frame() {
    clear_hover_results();
    if (quit_requested || video_playing) return;
    u16* pixels = nullptr;
    if (lock_back_surface(&pixels) != plat::surface_result::ok) return;
    frame_pixels = pixels;

    changed_rect dirty{cursor_backing_x, cursor_backing_y, cursor_backing_x + cursor_box_size - 1,
                       cursor_backing_y + cursor_box_size - 1};
    hit_probe = {mouse_x, mouse_y};
    set_clip(0, 0, screen_right, screen_bottom);
    if (cursor_backing_taken)
        copy_rect16(frame_pixels, cursor_backing, cursor_backing_x, cursor_backing_y, cursor_box_size,
                    cursor_box_size);

    if (game_mode == mode_in_game && picture_shown == 0) {
        draw_game_screen(dirty);
    } else {
        // The other screens consist of queued requests; a full-screen picture
        // stays in the back buffer from the frame that drew it.
        flush_draw_lists(dirty);
    }
    if (picture_shown == 1) picture_shown = 2;
    set_clip(0, 0, screen_right, screen_bottom);

    if (message_box_shown != 0) {
        draw_message_box();
        grow_changed_rect(dirty, 400, 250, 900, 405);
    }
    apply_fade(dirty);
    draw_cursor(dirty);
    show_changed_rect(dirty);
}

#include "ui/frame.h"

#include <algorithm>

#include "base/process.h"
#include "data/game_data.h"
#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "data/settings.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/frame_buffer.h"
#include "gfx/sprite.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "sound/sound.h"
#include "ui/exchange_screen.h"
#include "ui/info_panel.h"
#include "ui/input_state.h"
#include "ui/interface_queue.h"
#include "ui/panels.h"
#include "ui/paper_doll.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/cursor.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace {

constexpr i32 screen_right = screen_width - 1;
constexpr i32 screen_bottom = screen_height - 1;
constexpr i32 travel_banner_image = 213;  // shown over the world map while travelling
constexpr i32 travel_banner_y = 287;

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
    grow_changed_rect(dirty, mouse_x, mouse_y, mouse_x + cursor_box_size - 1, mouse_y + cursor_box_size - 1);
    take_cursor_backing(mouse_x, mouse_y);
    if (cursor_mode == cursor_item_held) {
        draw_interface_image(frame_pixels, item_icon(held_item), mouse_x, mouse_y);
        return;
    }
    const i32 code = cursor_under_mouse();
    if (code >= 0 && code < cursor_image_count && cursor_images[code] != nullptr)
        draw_sprite16(frame_pixels, cursor_images[code], mouse_x, mouse_y);
}

}  // namespace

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
    put_back_cursor_backing();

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

/*
 * Turns the window's messages into game input. Key presses go into a ring buffer that read_key
 * empties one key per game tick. Mouse messages set the pointer position, the held and released
 * button bits, and the hit codes the screens read. On the game screen, a left release is either
 * carried out at once or parked with a snapshot of the hover results, and on_delayed_click carries
 * it out later unless a double click replaces it. The WM_USER message runs game_tick and draws a
 * frame.
 */
#include "shell/input.h"

#include <cstring>

#include "gfx/display.h"
#include "items/held_item.h"
#include "shell/game_modes.h"
#include "shell/party_run.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "ui/frame.h"
#include "ui/item_press.h"
#include "ui/panels.h"
#include "view/camera.h"
#include "view/cursor.h"
#include "view/hover.h"

namespace {

bool on_game_screen() { return game_mode == mode_in_game; }

void take_position(u32 lparam) {
    // x is the low 16 bits of lparam and y the high 16 bits.
    mouse_x = static_cast<i32>(lparam & 0xFFFF);
    mouse_y = static_cast<i32>(lparam >> 16);
}

u32 hit_test() { return static_cast<u32>(screen_hit_test()); }

bool in_map_area() { return panel_mode == panel_map && mouse_x >= side_panel_width; }

// The map area ends at the bag strip's top while a unit's strip is shown.
bool above_bag_strip() { return mouse_y < (bag_strip_unit != 0 ? bag_strip_top : map_area_bottom); }

hover_snapshot take_hover_snapshot() {
    return {hovered_pile,      hovered_unit,       hovered_interior_sprite, hovered_static_sprite,
            hovered_map_object, hovered_pile_row, hovered_pile_col};
}

void restore_hover_snapshot(const hover_snapshot& s) {
    hovered_pile = s.pile;
    hovered_unit = s.unit;
    hovered_interior_sprite = s.interior_sprite;
    hovered_static_sprite = s.static_sprite;
    hovered_map_object = s.map_object;
    hovered_pile_row = s.pile_row;
    hovered_pile_col = s.pile_col;
}

// The band corners are kept with the view offsets taken off the pointer position.
void set_band_point_to_pointer(i32& x, i32& y) {
    x = mouse_x - view_offset_x;
    y = mouse_y - view_offset_y;
}

void on_key_down(u32 key) {
    // Ctrl and Shift only set their flags and never enter the key ring.
    if (key == plat::VK_CONTROL) {
        ctrl_held = 1;
        return;
    }
    if (key == plat::VK_SHIFT) {
        shift_held = 1;
        return;
    }
    // Any other key ends a playing video. On a location picture, the key closes the picture
    // instead of being queued.
    if (video_playing) end_video();
    if (game_mode == mode_location_picture) {
        close_location_picture(1);
        return;
    }
    // A full ring drops the new key, so keys not yet read are never lost.
    const i32 next = (key_write_index + 1) & (key_ring_size - 1);
    // The masking needs key_ring_size to be a power of two, and one slot always stays empty, so
    // the ring holds at most key_ring_size - 1 keys.
    if (next == key_read_index) return;
    key_ring[key_write_index] = key;
    key_write_index = next;
}

void on_key_up(u32 key) {
    if (key == plat::VK_CONTROL) ctrl_held = 0;
    if (key == plat::VK_SHIFT) shift_held = 0;
}

void on_mouse_move(u32 lparam) {
    take_position(lparam);
    if (on_game_screen()) {
        if (band_drag) set_band_point_to_pointer(band_x1, band_y1);
        hover_code = hit_test();
    } else if (game_mode == mode_location_picture) {
        hover_code = hit_test();
    }
}

void on_left_press(u32 lparam) {
    mouse_held |= 1;
    take_position(lparam);
    if (on_game_screen()) {
        hover_code = pressed_code = hit_test();
        inventory_mouse_down();
        // A rubber band starts only with the plain cursor over the map area, and both of its
        // corners begin at the press point.
        if (cursor_mode == cursor_plain && in_map_area()) band_drag = 1;
        button_down_time = plat::time_ms();
        set_band_point_to_pointer(band_x0, band_y0);
        set_band_point_to_pointer(band_x1, band_y1);
    } else if (game_mode == mode_location_picture) {
        hover_code = pressed_code = hit_test();
    }
}

// A release on the game screen that is not deferred is carried out at once.
void carry_out_click_now() {
    const i32 shown_before = picture_shown;
    do_click();
    if (cursor_mode == cursor_item_held) cancel_drag(1);
    // The frame is drawn here only when no location picture was shown before the click or opened
    // by it.
    if (!shown_before && !picture_shown) render_frame();
}

void on_game_screen_release(u32 wparam, u32 lparam) {
    // A finished band has already made its selection, so the release counts as no click.
    if (finish_rubber_band()) {
        band_drag = 0;
        pressed_code = hit_code_none;
        return;
    }
    if (cursor_mode == cursor_plain && hover_code != pressed_code) {
        // No click; the band ends with the release all the same, so it does
        // not go on following a pointer whose button is up and turn a later
        // release elsewhere into a selection.
        band_drag = 0;
        pressed_code = hit_code_none;
        return;
    }
    // The low byte of a hit code is its kind. On a portrait, the bits above it hold the member
    // number, which on_double_click uses.
    const bool on_portrait = (hover_code & 0xFF) == portrait_hit_kind;
    if ((in_map_area() || on_portrait) && above_bag_strip()) {
        // Held back until the double-click time has half passed, so that a
        // double click can replace it.
        pending_click_wparam = wparam;
        pending_click_lparam = lparam;
        click_pending = 1;
        band_drag = 0;
        pending_click_hover = take_hover_snapshot();
        return;
    }
    carry_out_click_now();
    band_drag = 0;
    pressed_code = hit_code_none;
}

void on_left_release(u32 wparam, u32 lparam) {
    mouse_held &= ~1u;
    take_position(lparam);
    // The release that follows a double click was already acted on there.
    if (ignore_button_up) {
        ignore_button_up = 0;
        return;
    }
    if (!on_game_screen() && game_mode != mode_location_picture) {
        // Other screens see only the released-button bit, which reaches them through the click
        // latch in game_tick.
        mouse_clicks |= 1;
        return;
    }
    hover_code = hit_test();
    if (game_mode == mode_location_picture) {
        // A picture closes only when the release falls on what was pressed.
        if (hover_code == pressed_code) close_location_picture(0);
        else pressed_code = hit_code_none;
        return;
    }
    on_game_screen_release(wparam, lparam);
}

void on_double_click(u32 lparam) {
    if (!on_game_screen()) return;
    mouse_held |= 1;
    take_position(lparam);
    // The double click cancels the pending single click and swallows the coming release, and the
    // selected members are set to run.
    ignore_button_up = 1;
    band_drag = 0;
    click_pending = 0;
    set_run_flag_of_selected_members();
    hover_code = pressed_code = hit_test();
    // A double click on a portrait centres the view on that member instead of clicking.
    if ((hover_code & 0xFF) == portrait_hit_kind) {
        mouse_held &= ~1u;
        center_view_on_member(static_cast<i32>(hover_code >> 8));
    } else {
        do_click();
    }
    pressed_code = hit_code_none;
}

void on_right_press(u32 lparam) {
    mouse_held |= 2;
    take_position(lparam);
    if (!on_game_screen()) return;
    hover_code = hit_test();
    // A right press acts at once on the game screen; its release only marks bit 2 of mouse_clicks.
    do_right_click();
    pressed_code = hit_code_none;
}

void on_right_release(u32 lparam) {
    mouse_held &= ~2u;
    mouse_clicks |= 2;
    take_position(lparam);
}

void on_delayed_click(u32 lparam) {
    if (!on_game_screen()) return;
    // The click is carried out at the position and hover results of the original release, and then
    // the live pointer position is put back.
    const i32 kept_x = mouse_x, kept_y = mouse_y;
    take_position(lparam);
    restore_hover_snapshot(pending_click_hover);
    // A single click in the map area clears the run flag that a double click sets.
    if (in_map_area() && above_bag_strip()) clear_run_flag_of_selected_members();
    if (!finish_rubber_band()) {
        hover_code = hit_test();
        do_click();
        if (cursor_mode == cursor_item_held) cancel_drag(1);
    }
    mouse_x = kept_x;
    mouse_y = kept_y;
    band_drag = 0;
    click_pending = 0;
    pressed_code = hit_code_none;
    render_frame();
}

void on_destroy() {
    close_sound();
    close_display();
    plat::post_quit_message(0);
}

void on_paint() {
    if (!on_game_screen()) return;
    draw_side_panel();
    render_frame();
}

u32 handle_message(plat::window_handle window, u32 message, u32 wparam, u32 lparam) {
    switch (message) {
    case plat::WM_CREATE: return 0;
    case plat::WM_DESTROY: on_destroy(); return 0;
    case plat::WM_PAINT: on_paint(); return 0;
    case plat::WM_ACTIVATEAPP: app_active = static_cast<u8>(wparam & 0xFF); return 0;
    // Returning nonzero stops Windows from setting the class cursor.
    case plat::WM_SETCURSOR: return 1;
    case plat::WM_KEYDOWN: on_key_down(wparam); return 0;
    case plat::WM_KEYUP: on_key_up(wparam); return 0;
    case plat::WM_MOUSEMOVE: on_mouse_move(lparam); return 0;
    case plat::WM_LBUTTONDOWN: on_left_press(lparam); return 0;
    case plat::WM_LBUTTONUP: on_left_release(wparam, lparam); return 0;
    case plat::WM_LBUTTONDBLCLK: on_double_click(lparam); return 0;
    case plat::WM_RBUTTONDOWN: on_right_press(lparam); return 0;
    case plat::WM_RBUTTONUP: on_right_release(lparam); return 0;
    case plat::MM_MCINOTIFY:
        if (wparam == 1) cd_play();
        return 0;
    case plat::WM_USER:
        // The game ticks and draws only while the application is active.
        if (app_active) {
            game_tick();
            render_frame();
        }
        return 0;
    case plat::WM_USER + 1: on_delayed_click(lparam); return 0;
    case plat::WM_VIDEO_NOTIFY:
        if (lparam == 2) end_video();
        return 0;
    default: return plat::default_window_procedure(window, message, wparam, lparam);
    }
}

// While a video plays its window takes the mouse: a button the game saw go
// down before the video started comes up there. The game forgets it, so that
// a double click cut by a video does not swallow the first release after it.
void forget_buttons_held() {
    mouse_held = 0;
    ignore_button_up = 0;
    band_drag = 0;
    pressed_code = hit_code_none;
}

}  // namespace

u32 window_proc(plat::window_handle window, u32 message, u32 wparam, u32 lparam) {
    // Once quit is requested, the next message of any kind destroys the main window and stops the
    // loop instead of being handled.
    if (quit_requested) {
        quit_requested = 0;
        loop_running = 0;
        plat::destroy_window(main_window);
        return 0;
    }
    update_view_offsets();
    const u32 result = handle_message(window, message, wparam, lparam);
    // A click still waiting when the game screen is left belongs to a screen
    // that is gone: it is dropped at the change, so it can never be carried
    // out later on another game screen with stale hover results.
    if (game_mode != mode_in_game) click_pending = 0;
    if (video_playing) forget_buttons_held();
    return result;
}

u32 read_key() {
    // 0 means no key is waiting.
    if (key_read_index == key_write_index) return 0;
    const u32 key = key_ring[key_read_index];
    key_read_index = (key_read_index + 1) & (key_ring_size - 1);
    return key;
}

void reset_input_state() {
    mouse_held = mouse_clicks = 0;
    std::memset(key_ring, 0, sizeof key_ring);
    key_write_index = key_read_index = 0;
    ctrl_held = shift_held = 0;
    hover_code = 0;
    pressed_code = hit_code_none;
    button_down_time = 0;
    click_pending = 0;
    pending_click_wparam = pending_click_lparam = 0;
    ignore_button_up = 0;
    band_drag = 0;
    band_x0 = band_y0 = band_x1 = band_y1 = 0;
    pending_click_hover = {};
}

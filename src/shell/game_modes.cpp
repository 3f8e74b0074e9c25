/*
 * Drives one tick of the top-level screens. game_tick takes at most one key from the ring and
 * handles escape itself for the current screen. It then filters mouse releases through the click
 * latch and runs the screen tick that game_mode selects. Menus are opened by setting
 * mode_enter_menu, with return_mode recording the screen the menu leads back to.
 */
#include "shell/game_modes.h"

#include "data/interface_pictures.h"
#include "data/pool.h"
#include "data/sprite_cache.h"
#include "gfx/draw_requests.h"
#include "items/held_item.h"
#include "platform/platform.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "ui/game_screen.h"
#include "ui/info_panel.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/camera.h"
#include "world/travel.h"

namespace {

constexpr u32 escape_key = plat::VK_ESCAPE;

void open_menu_from(i32 from) {
    game_mode = mode_enter_menu;
    return_mode = from;
}

void escape_in_game() {
    cancel_drag(1);
    // Escape does nothing during a dialogue or an exchange, or on the world map while the party
    // stands at no location.
    if (panel_mode == panel_dialogue || panel_mode == panel_exchange) return;
    if (panel_mode == panel_world_map && current_location == -1) return;
    // Any other panel goes back to the map first. Only escape on the map opens the menu, and it
    // marks the game as in progress so that the menu can continue it.
    if (panel_mode != panel_map) {
        panel_mode = panel_map;
        journal_scroll = 0;
        mixing_item = 0;
        restore_bag_strip();
        return;
    }
    game_in_progress = 1;
    open_menu_from(0);
}

void handle_escape() {
    switch (game_mode) {
    case mode_in_game: escape_in_game(); break;
    case mode_main_menu:
        if (game_in_progress) return_to_game();
        break;
    case mode_new_hero:
        game_in_progress = 0;
        open_menu_from(mode_new_hero);
        break;
    case mode_load_list:
    case mode_save_list: open_menu_from(mode_save_list); break;
    case mode_options:
        open_menu_from(mode_options);
        // Leaving options by escape puts back the settings saved when the screen opened.
        restore_options_backup();
        break;
    default: break;
    }
}

// Each release is seen by exactly one tick: the latch takes a button's
// release, hides it from the following ticks, and lets go once the button is
// no longer held.
void update_click_latch() {
    // A left release passes through on the tick where it first appears and is latched. On later
    // ticks it is removed from mouse_clicks until the button is seen up, and then the latch lets
    // it go.
    if (click_latch == 0) {
        click_latch = mouse_clicks;
        return;
    }
    for (u32 bit = 1; bit <= 2; bit <<= 1) {
        if (click_latch & bit) {
            mouse_clicks &= ~bit;
            if (!(mouse_held & bit)) click_latch &= ~bit;
        } else {
            click_latch |= mouse_clicks & bit;
        }
    }
}

}  // namespace

bool back_to_game_screen() {
    game_mode = mode_in_game;
    overlay_list_count = 0;
    // The next in-game tick finds this flag in pass_key_to_interface and rebuilds the action bar.
    ui_pressed_flags |= pressed_action_button;
    if (!load_interf_res()) return false;
    draw_side_panel();
    restore_bag_strip();
    return true;
}

void return_to_game() {
    if (!back_to_game_screen()) return;
    // After a victory, continuing runs the arrival at the ship again.
    if (game_in_progress == -1) arrive_at_location(ship_location);
}

void load_queued_sprite_sets() {
    while (sprite_queue_length > 0) load_next_sprite_set();
}

void center_view_on_unit(const unit* u) { center_view(u->sprite_x + 127, u->sprite_y + 144); }

void center_view_on_hero() { center_view_on_unit(hero); }

void game_tick() {
    u32 key = read_key();
    if (key == escape_key) {
        // Zeroing the key keeps the screen's own tick from also taking escape as a command.
        key = 0;
        handle_escape();
    }
    update_click_latch();
    switch (game_mode) {
    case mode_in_game: in_game_tick(key); break;
    case mode_main_menu: main_menu_tick(); break;
    case mode_new_hero: creation_tick(); break;
    case mode_load_list: load_list_tick(); break;
    case mode_save_list: save_list_tick(); break;
    case mode_options: options_tick(); break;
    case mode_enter_menu: enter_menu_tick(); break;
    case mode_start_game: start_game_tick(); break;
    case mode_poster_video: poster_video_tick(); break;
    default: break;
    }
}

void close_location_picture(i32 by_key) {
    if (message_box_shown) {
        // While a message box is up, only a click released on its OK button closes it, and that
        // same click then closes the picture below it.
        if (by_key || hover_code != message_box_ok_code) return;
        message_box_shown = 0;
    }
    // A raid's box may lie over an arrival's picture, which covers the bag
    // strip's place as well: the strip is drawn again either way.
    restore_bag_strip();
    game_mode = mode_in_game;
    picture_shown = 0;
    rebuild_action_bar();
    draw_side_panel();
}

#include "ui/toggles.h"

#include "items/exchange.h"
#include "items/held_item.h"
#include "data/game_state.h"
#include "sound/media.h"
#include "sound/sound_output.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/side_panel.h"
#include "units/units.h"
#include "world/enter_location.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

// The action-bar slot of each toggle.
constexpr i32 world_map_slot = 2;
constexpr i32 character_slot = 3;
constexpr i32 pause_slot = 4;
constexpr i32 journal_slot = 5;

constexpr i32 road_music = 28;  // + 1 aboard the ship

// Leaving the river crossing sets the marker on the side of the river the
// party left by, so that coming back enters there again.
constexpr i32 crossing_north_rows = 50;
constexpr float crossing_north_dy = -7.0f;
constexpr float crossing_south_dx = 6.0f, crossing_south_dy = 7.0f;

void press_toggle(i32 slot, u8 icon) {
    play_sound(button_click_sound, 0, 0, 0);
    set_action_button(slot, icon);
}

void close_panel_to_map() {
    panel_mode = panel_map;
    restore_bag_strip();
}

void open_character_screen() {
    current_unit = selection[0];
    if (current_unit == nullptr) {
        bag_strip_unit = bag_strip_saved = 0;
        return;
    }
    bag_scroll = 0;
    mixing_item = 0;
    panel_mode = panel_character;
    // On the sheet the strip follows the current unit; the saved one stays.
    draw_bag_strip(current_unit, 0);
}

void close_character_screen() {
    panel_mode = panel_map;
    mixing_item = 0;
    bag_strip_unit = bag_strip_saved;
    if (bag_strip_saved == 0) return;
    // The strip comes back on the first selected unit, whoever's it was.
    unit* first = selection[0];
    if (first == nullptr) {
        bag_strip_unit = 0;
        return;
    }
    current_unit = first;
    draw_bag_strip(first, 0);
}

void move_marker_off_river_crossing() {
    if (hero != nullptr && hero->dest_row < crossing_north_rows) {
        party_map_y += crossing_north_dy;
    } else {
        party_map_x += crossing_south_dx;
        party_map_y += crossing_south_dy;
    }
}

}  // namespace

void VELT_info() {
    if (panel_mode != panel_map && panel_mode != panel_journal) return;
    press_toggle(journal_slot, icon_journal);
    if (panel_mode == panel_journal) {
        close_panel_to_map();
        return;
    }
    bag_strip_unit = 0;
    journal_scroll = 0;
    panel_mode = panel_journal;
}

void toggle_character_screen() {
    if (picture_shown) return;
    if (panel_mode != panel_map && panel_mode != panel_character) return;
    cancel_drag(1);
    press_toggle(character_slot, icon_character);
    if (panel_mode == panel_character) close_character_screen();
    else open_character_screen();
}

void toggle_world_map() {
    if (current_location == -1) return;
    if (panel_mode != panel_map && panel_mode != panel_world_map) return;
    cancel_drag(1);
    press_toggle(world_map_slot, icon_world_map);
    if (panel_mode == panel_world_map) close_panel_to_map();
    else panel_mode = panel_world_map;
}

void toggle_pause() {
    cancel_drag(1);
    press_toggle(pause_slot, icon_pause);
    game_paused = !game_paused;
}

i32 leave_exchange_screen() {
    if (panel_mode != panel_exchange) return 1;
    cancel_drag(0);
    // An item that found no way back would be lost with the rows.
    if (cursor_mode == cursor_item_held) return 0;
    if (!exchange_commit(0)) return 0;
    close_panel_to_map();
    return 1;
}

void leave_location_to_worldmap(i32 by_ship) {
    if (!leave_exchange_screen()) return;
    play_music(road_music + by_ship);
    leave_location(current_location);
    if (current_location == river_crossing_location) move_marker_off_river_crossing();
    current_location = -1;
    panel_mode = panel_world_map;
    cancel_drag(0);
}

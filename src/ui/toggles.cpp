/*
 * Opens and closes the journal, the character sheet and the world map, and flips the pause,
 * whether from the action bar or a key. Each toggle checks which panel it may leave, plays the
 * click and presses its button through set_action_button, then switches panel_mode. Closing the
 * journal or the map returns through restore_bag_strip; closing the sheet instead puts the saved
 * strip on the first selected unit. The sheet, the map and the pause cancel a drag first; the
 * journal does not.
 */
#include "ui/toggles.h"

#include "data/game_state.h"
#include "items/held_item.h"
#include "sound/sound_output.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/side_panel.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

// The action-bar slot of each toggle.
constexpr i32 world_map_slot = 2;
constexpr i32 character_slot = 3;
constexpr i32 pause_slot = 4;
constexpr i32 journal_slot = 5;

// The click is played before the button is shown pressed.
void press_toggle(i32 slot, u8 icon) {
    play_sound(button_click_sound, 0, 0, 0);
    set_action_button(slot, icon);
}

void close_panel_to_map() {
    panel_mode = panel_map;
    restore_bag_strip();
}

void open_character_screen() {
    // With an empty selection both strip ids are cleared and the panel stays on the map, though
    // the click and button press have already happened.
    current_unit = selection[0];
    if (current_unit == nullptr) {
        bag_strip_unit = bag_strip_saved = 0;
        return;
    }
    // Each opening starts the strip at its first slot with the mixing place empty.
    bag_scroll = 0;
    mixing_item = 0;
    panel_mode = panel_character;
    // On the sheet the strip follows the current unit; the saved one stays.
    draw_bag_strip(current_unit, 0);
}

void close_character_screen() {
    panel_mode = panel_map;
    mixing_item = 0;
    // A zero saved id means no strip was open before the sheet.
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

}  // namespace

void VELT_info() {
    // Over any other panel the key does nothing, not even a click.
    if (panel_mode != panel_map && panel_mode != panel_journal) return;
    press_toggle(journal_slot, icon_journal);
    if (panel_mode == panel_journal) {
        close_panel_to_map();
        return;
    }
    // Only the shown strip is hidden; bag_strip_saved stays for restore_bag_strip.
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
    // Location -1 means the party is on the road.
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
    // The flag flips on every call, so two calls leave the pause as it was.
    game_paused = !game_paused;
}

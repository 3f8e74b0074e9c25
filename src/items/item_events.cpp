/*
 * Each function sets panel_mode, posts an interface event, or both; item_used_by posts a member
 * change only for units in the player group.
 */
#include "items/item_events.h"

#include "units/units.h"

bool exchange_screen_open() { return panel_mode == panel_exchange; }

void open_exchange_panel() { panel_mode = panel_exchange; }

void open_dialogue_panel() { panel_mode = panel_dialogue; }

void show_map_panel() { panel_mode = panel_map; }

void close_exchange_panel() {
    panel_mode = panel_map;
    post_bag_strip_restored();
}

void show_character_bag() {
    panel_mode = panel_character;
    // With no current unit the panel still changes but no strip is posted.
    if (current_unit) post_bag_strip_shown(current_unit);
}

void close_bag_strip() { post_bag_strip_closed(); }

void redraw_shown_bag_strip() { post_shown_bag_changed(); }

void item_used_by(unit* u) {
    if (unit_in_player_group(u)) post_member_changed(u);
    post_current_bag_changed();
}

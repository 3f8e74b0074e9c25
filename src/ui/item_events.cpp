// The interface's side of the item rules' requests (items/item_events.h).
#include "items/item_events.h"

#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/side_panel.h"
#include "ui/status_line.h"
#include "units/units.h"

bool exchange_screen_open() { return panel_mode == panel_exchange; }

void open_exchange_panel() { panel_mode = panel_exchange; }

void open_dialogue_panel() { panel_mode = panel_dialogue; }

void show_map_panel() { panel_mode = panel_map; }

void close_exchange_panel() {
    panel_mode = panel_map;
    restore_bag_strip();
}

void show_character_bag() {
    panel_mode = panel_character;
    if (current_unit) draw_bag_strip(current_unit, 0);
}

void close_bag_strip() { bag_strip_unit = 0; }

void redraw_shown_bag_strip() {
    if (unit* shown = unit_by_id(bag_strip_unit)) draw_bag_strip(shown, 0);
}

void equipment_changed(unit* u) {
    if (panel_mode == panel_character) draw_bag_strip(u, 0);
    else restore_bag_strip();
    rebuild_action_bar();
}

void item_used_by(unit* u) {
    if (unit_in_player_group(u)) draw_member_portrait(u);
    if (bag_strip_unit != 0 && current_unit) draw_bag_strip(current_unit, 0);
}

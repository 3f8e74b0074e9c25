// The panels the item rules open and close (items/item_events.h).
#include "items/item_events.h"

#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/side_panel.h"

// Reports whether the panel mode is the exchange panel.
bool exchange_screen_open() { return panel_mode == panel_exchange; }

void open_exchange_panel() { panel_mode = panel_exchange; }

void open_dialogue_panel() { panel_mode = panel_dialogue; }

void show_map_panel() { panel_mode = panel_map; }

// Returns to the map panel, then restores the bag strip.
void close_exchange_panel() {
    panel_mode = panel_map;
    restore_bag_strip();
}

void show_character_bag() {
    panel_mode = panel_character;
    // The mode switches even with no current unit; only the strip drawing needs one.
    if (current_unit) draw_bag_strip(current_unit, 0);
}

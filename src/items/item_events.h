#pragma once
// What the item rules ask of the interface and tell it. The rules neither
// draw nor read input: what changed goes to the interface as an event
// (data/interface_events.h); the current unit and the panel shown are still
// the interface's own (ui/item_events.cpp).
#include "base/types.h"
#include "data/interface_events.h"

struct unit;

// The party member the player acts with (ui/selection.cpp); null for none.
extern unit* current_unit;

// The exchange screen is open.
bool exchange_screen_open();

// The screens the rules open and close.
void open_exchange_panel();
void open_dialogue_panel();
// The location view, as it stands.
void show_map_panel();
// The location view, with the bag strip that stood before the exchange screen.
void close_exchange_panel();
// The character screen, with the current unit's bag strip.
void show_character_bag();

// Told to the interface (items/item_events.cpp).
void close_bag_strip();
// The bag strip that is shown, if any, drawn again.
void redraw_shown_bag_strip();
// The unit used an item: its portrait and the strip that is shown.
void item_used_by(unit* u);

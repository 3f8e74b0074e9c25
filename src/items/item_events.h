#pragma once
// What the item rules ask of the interface and tell it. The rules neither
// draw nor read input: the interface answers these (ui/item_events.cpp; the
// current unit and the status line are its own) and shows what changed.
#include "base/types.h"

struct unit;

// The party member the player acts with (ui/selection.cpp); null for none.
extern unit* current_unit;

// A text on the status line; one of lower priority than a text still
// standing is not shown (ui/status_line.cpp).
void show_status_text(const char* text, i32 priority);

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
void close_bag_strip();

// What changed, drawn again.
// The bag strip that is shown, if any.
void redraw_shown_bag_strip();
// The unit's equipment: its strip and the action bar.
void equipment_changed(unit* u);
// The unit used an item: its portrait and the strip that is shown.
void item_used_by(unit* u);

#pragma once
// What the item rules ask of the interface and tell it. The rules neither
// draw nor read input: they set the panel shown (data/game_state.h) and
// post what changed (data/interface_events.h), which the interface shows at
// once.
#include "base/types.h"
#include "data/game_state.h"
#include "data/interface_events.h"

struct unit;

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
// The bag strip that is shown, if any, drawn again.
void redraw_shown_bag_strip();
// The unit used an item: its portrait and the strip that is shown.
void item_used_by(unit* u);

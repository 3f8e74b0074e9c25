#include "ui/unbuilt_clicks.h"

// TODO(unbuilt): counted by the journal page as it draws the entries.
i32 journal_count = 0;

// TODO(unbuilt): on the location view open the journal at its first entry and hide the bag strip; on the journal close it.
void VELT_info() {}

// TODO(unbuilt): open the character sheet on the first selected unit, or close it and bring back the saved strip.
void toggle_character_screen() {}

// TODO(unbuilt): inside a location show the world map over it, or go back to the location view.
void toggle_world_map() {}

// TODO(unbuilt): stop or restart the game's clock, returning a held item.
void toggle_pause() {}

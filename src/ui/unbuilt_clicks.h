#pragma once
// Screen toggles and journal state the click handling calls, whose real homes
// are not written yet.
#include "shell/types.h"

// How many journal entries the last drawn journal page counted.
extern i32 journal_count;

// Opens or closes the journal (exported).
void VELT_info();
void toggle_character_screen();
// Inside a location: the world map over it, or back to the location view.
void toggle_world_map();
void toggle_pause();

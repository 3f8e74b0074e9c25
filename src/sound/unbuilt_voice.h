#pragma once
// Voice calls of the selection whose real home is not written yet.
struct unit;

// Plays the unit's short reply when it is selected alone (never the hero's).
void play_unit_voice(unit* u);

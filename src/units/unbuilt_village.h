#pragma once
// Unit calls of the buildings whose real home is not written yet.
struct unit;

// Starts the unit's death: a dying action, health 0, its mode cleared.
void unit_die(unit* u);

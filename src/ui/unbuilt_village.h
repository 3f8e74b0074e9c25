#pragma once
// Selection calls of the buildings whose real home is not written yet.
struct unit;

// Takes the unit out of the selection (closing its bag strip); an emptied
// selection gets the hero.
void deselect_unit(unit* u);

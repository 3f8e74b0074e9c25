#pragma once
// The selected members of the hero's group.
struct unit;

// Takes the unit out of the selection (closing its bag strip); an emptied
// selection gets the hero.
void deselect_unit(unit* u);

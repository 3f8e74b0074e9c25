#pragma once
// Unit routines the combat code calls, whose real home is not written yet.
#include "shell/types.h"

struct unit;

// Drinks healing balm from the bag while health is below the threshold the
// unit's flags ask for.
void unit_drink_potions(unit* u);

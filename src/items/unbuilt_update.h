#pragma once
// Item-effect rules the unit update calls, whose real home is not written yet.
#include "shell/types.h"

struct unit;

// Adds delta to a base attribute and its saved copy, each kept within 0..150.
void add_attribute(unit* u, i32 attribute, i32 delta);

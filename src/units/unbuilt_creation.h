#pragma once
// The animation call of character creation whose real home is not written yet.
#include "shell/types.h"

struct unit;

// Starts an action's animation and, for a movement action, its first path step.
void unit_set_action(unit* u, i32 action);

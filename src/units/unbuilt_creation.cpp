#include "units/unbuilt_creation.h"

// TODO(unbuilt): start the action's animation and sound, set the sprite at the cell, and take a movement action's first step.
void unit_set_action(unit*, i32) {}

#pragma once
// Shell state the item rules read, whose real home is not written yet.
#include "shell/types.h"

// Toggled by Ctrl+Shift+L: the hero is never hit and every unit may use every item.
extern i32 debug_mode;

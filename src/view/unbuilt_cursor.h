#pragma once
// The cursor choice's result that the status line reads, whose real home is
// not written yet.
#include "shell/types.h"

// The target of the exit zone under the pointer (a location, -1 the world
// map, -2 the ship, another negative value a locked threshold); 0 none.
extern i32 hovered_exit;

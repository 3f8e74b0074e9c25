#pragma once
// The world map's hover result that the status line reads, whose real home
// is not written yet.
#include "shell/types.h"

// The location whose world-map icon is under the pointer; 0 none.
extern i32 hovered_location;

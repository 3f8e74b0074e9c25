#pragma once
// Bag-strip state that start-up resets, whose real home is not written yet.
#include "shell/types.h"

// The index of the next entry of the icon palette ring to fill (0-35).
extern i32 icon_palette_next;

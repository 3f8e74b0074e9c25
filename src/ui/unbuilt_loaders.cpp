#include "ui/unbuilt_loaders.h"

// Defined with the bag strip's icon palette ring; start-up sets it to 0.
i32 icon_palette_next = 0;

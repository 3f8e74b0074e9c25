#pragma once
// Voice calls of the sound output whose real home is not written yet.
#include "base/types.h"

// Builds the voice formats from the voice-rate file and sets each on the
// primary buffer; 1, or 0 when the primary refuses one.
i32 VELT_createwfss();

#pragma once
// Village state of the current location whose real home is not written yet.
#include "data/world_records.h"

// The village of the current location; null when it has none.
extern village* current_village;

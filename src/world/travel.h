#pragma once
// The state that entering, leaving and arriving at locations share, and the
// world state a new game starts from. The data layer, which saves and loads
// it, declares it; the rules reach it here as before.
#include "base/types.h"
#include "data/world_map_records.h"
#include "world/locations.h"
#include "world/world_map.h"

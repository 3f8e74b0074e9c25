#pragma once
// The unit and group records are loaded and saved by the data layer, which
// declares them; the rules reach them here as before.
#include "data/units.h"

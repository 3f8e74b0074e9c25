#pragma once
// The item type table is built into the data layer, which reads item records
// against it; the rules reach it here as before.
#include "data/item_types.h"

#pragma once
// The trader restock, which entering a village calls; its real home is not
// written yet.
#include "data/world_records.h"

// New empty jars for the healer, the merchant's gaps filled and the foreign
// goods made anew.
void village_restock(village* v);

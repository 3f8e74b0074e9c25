#pragma once
// The trader restock, done each time the party enters a village's location.
#include "data/world_records.h"

// New empty jars for the healer, the merchant's gaps filled and the foreign
// goods made anew.
void village_restock(village* v);

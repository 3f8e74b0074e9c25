#pragma once
// Exchange-screen calls of the ground piles whose real home is not written yet.
#include "data/world_records.h"

// Shows the pile's items above the current unit's bag on the exchange screen.
void open_pile_exchange(ground_pile* pile);

#include "items/unbuilt_piles.h"

// TODO(unbuilt): open the exchange screen on the pile: its items above a working copy of the current unit's bag.
void open_pile_exchange(ground_pile*) {}

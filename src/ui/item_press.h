#pragma once
// The left button going down on the game screen: the item under the pointer
// (a doll entry, a bag-strip slot, an exchange slot, the laid item) is lifted
// onto it, or the item already held goes back.
#include "base/types.h"

// The left button went down on the game screen; acts on `hover_code`.
void inventory_mouse_down();
// Lifts the item of a doll hit code of the current unit, while the doll
// shows that unit.
void inventory_lift_from_doll_slot(i32 code);

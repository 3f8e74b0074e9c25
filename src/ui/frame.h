#pragma once
// Frame composition: what one frame of each screen shows, composed in the
// back buffer and shown by copying only the rectangle that changed.
// Everything that draws during the game draws while `render_frame` runs,
// into `frame_pixels`.
#include "base/types.h"
#include "data/game_state.h"

struct unit;

// Composes one frame and shows it. Draws nothing while the program is
// stopping or a video plays; a frame whose back buffer cannot be locked is
// skipped, and its queued requests wait for the next one.
void render_frame();

// The unit whose paper doll the game screen shows: over the side panel the
// member whose portrait is under the pointer while that member is able, over
// the map the unit under the pointer; else the first selected unit.
unit* choose_doll_unit();

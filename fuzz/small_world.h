#pragma once
// The small world of tests/support/location_world, kept by the targets that
// enter a place from one input to the next.
#include "base/types.h"

namespace fuzz {

// The small world as start-up left it, with the rich records of `place`:
// started (again) when `standing` is false, otherwise the pool's blocks and
// the sprite sets an entry loaded put back as start-up left them and the
// world's records made again.
void prepare_small_world(bool standing, i32 place);

}  // namespace fuzz

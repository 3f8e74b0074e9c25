#pragma once
// Which sound effects played: the headless sound output is opened with a
// short recording for each listed id, each recording starting with its own
// id, so the buffers made afterwards tell which effects were played.
#include <initializer_list>
#include <vector>

#include "base/types.h"

namespace test_support {

// Ids up to 255. Resets the headless machine.
void open_recorded_sounds(std::initializer_list<i32> ids);
// The ids played since open_recorded_sounds, in order.
std::vector<i32> played_sounds();
// Closes the output and forgets the recordings.
void close_recorded_sounds();

}  // namespace test_support

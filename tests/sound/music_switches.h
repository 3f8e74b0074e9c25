#pragma once
// Every call of set_music_on the game makes, in order (the linker sends them
// here first; the game's own function still runs).
#include <vector>

#include "base/types.h"

namespace sound_test {

std::vector<i32>& music_switches();

}  // namespace sound_test

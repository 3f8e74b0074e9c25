#pragma once
// The smallest complete set of the files start-up reads (SOUNDS.RES,
// HEDRAN2\VOICES.RES, GRAPH.RES, DOLL.RES, HEROES.RES, LIGHTS.RES,
// WORLDMAP.RES, OBJECTS.RES), each as its writer makes it from empty
// contents; a test or the sample world writes its own version of any of them
// afterwards.
#include <string>

#include "base/types.h"

namespace fixture {

// The memory pool a test world starts with.
constexpr u32 test_pool_size = 32u << 20;

bool write_startup_set(const std::string& folder);
// The start-up set and what a new game reads besides its world database:
// QUESTS.RES, FLAMES.RES and INTERF.RES from empty contents, and a ringed map
// for location n.
bool write_new_game_set(const std::string& folder, i32 location);

}  // namespace fixture

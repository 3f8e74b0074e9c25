#pragma once
// The smallest complete set of the files start-up reads (SOUNDS.RES,
// HEDRAN2\VOICES.RES, GRAPH.RES, DOLL.RES, HEROES.RES, LIGHTS.RES,
// WORLDMAP.RES, OBJECTS.RES), each as its writer makes it from empty
// contents; a test or the sample world writes its own version of any of them
// afterwards.
#include <string>

namespace fixture {

bool write_startup_set(const std::string& folder);

}  // namespace fixture

#pragma once
// Walks everything the script arrays hold, through the same reads the game
// makes: every dialogue from its first node along branch groups, answer lists
// and next links, every text with its recording, every program and condition
// word, the journal, and every quest state applied with its directive's
// location as the current one. Meant for damaged and hostile script files:
// the sanitizers catch any read or write outside the arrays.
#include <string>

#include "base/types.h"
#include "support/fixture_bytes.h"

namespace fixture {

// The walk over what is loaded now; a sum of what it read, so that nothing
// is left out as unused.
u32 walk_script();
// Writes `image` as QUESTS.RES into `folder` (which data_dir names), reads it
// with the loader and, when it loaded, walks it. The loader's result.
i32 load_and_walk_script(const std::string& folder, const bytes& image);

}  // namespace fixture

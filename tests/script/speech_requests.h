#pragma once
// The recordings the dialogue asked to play, in order: every call of
// `play_speech` in the script tests passes through here (the test binary is
// linked with the call wrapped) and goes on to the game's own.
#include <vector>

#include "base/types.h"

namespace script_test {

struct speech_request {
    i32 source, entry;
    bool operator==(const speech_request&) const = default;
};

std::vector<speech_request>& speech_requests();

}  // namespace script_test

#include "speech_requests.h"

namespace script_test {

std::vector<speech_request>& speech_requests() {
    static std::vector<speech_request> requests;
    return requests;
}

}  // namespace script_test

// The linker sends the game's calls of play_speech(i32, i32) here; the
// game's own function is reached under its real name.
extern "C" void __real__Z11play_speechii(i32 source, i32 entry);
extern "C" void __wrap__Z11play_speechii(i32 source, i32 entry) {
    script_test::speech_requests().push_back({source, entry});
    __real__Z11play_speechii(source, entry);
}

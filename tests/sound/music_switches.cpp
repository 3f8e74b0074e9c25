#include "music_switches.h"

namespace sound_test {

std::vector<i32>& music_switches() {
    static std::vector<i32> switches;
    return switches;
}

}  // namespace sound_test

// The linker sends the game's calls of set_music_on(i32) here; the game's own
// function is reached under its real name.
extern "C" void __real__Z12set_music_oni(i32 on);
extern "C" void __wrap__Z12set_music_oni(i32 on) {
    sound_test::music_switches().push_back(on);
    __real__Z12set_music_oni(on);
}

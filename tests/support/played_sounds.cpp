/*
 * Fills the sound directory with one 16-byte recording per id, each beginning with the id, then
 * opens the headless output; played_sounds reads the first byte of every non-empty buffer made
 * since then.
 */
#include "support/played_sounds.h"

#include <cstring>

#include "data/settings.h"
#include "platform/headless/headless.h"
#include "sound/sound_memory.h"
#include "sound/sound_output.h"

namespace test_support {

namespace {

constexpr u32 recording_bytes = 16;
// Owns the recordings' bytes; sound_pointers point into it, so close_recorded_sounds zeroes them
// before clearing it.
std::vector<u8> recordings;

}  // namespace

void open_recorded_sounds(std::initializer_list<i32> ids) {
    plat::headless::reset();
    std::memset(sound_directory, 0, sizeof sound_directory);
    std::memset(sound_pointers, 0, sizeof sound_pointers);
    recordings.assign(ids.size() * recording_bytes, 0);
    u32 at = 0;
    for (const i32 id : ids) {
        // Only the id's low byte is stored, hence the limit of 255.
        recordings[at] = static_cast<u8>(id);
        sound_directory[id] = {at, recording_bytes};
        sound_pointers[id] = recordings.data() + at;
        at += recording_bytes;
    }
    sound_on = 1;
    open_sound(1);
}

std::vector<i32> played_sounds() {
    std::vector<i32> ids;
    for (const auto& buffer : plat::headless::sound_buffers())
        if (!buffer.data.empty()) ids.push_back(buffer.data[0]);
    return ids;
}

void close_recorded_sounds() {
    close_sound();
    std::memset(sound_pointers, 0, sizeof sound_pointers);
    recordings.clear();
}

}  // namespace test_support

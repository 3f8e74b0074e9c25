// HEDRAN2\VOICES.RES: its directory, checked against the file's length.
#include "data/sound_archive.h"
#include "harness.h"
#include "support/sounds_res_writer.h"
#include "support/voices_res_writer.h"

namespace {

// Two seeds: an empty archive, and one whose entries sit at numbers 0 and 5999.
std::vector<fuzz::input> voices_seeds() {
    return {fixture::voices_res_bytes({}),
            fixture::voices_res_bytes({{0, fixture::pcm_bytes(40)}, {5999, fixture::pcm_bytes(2)}})};
}

}  // namespace

// Only VOICES.RES comes from the input; SOUNDS.RES is a fixed empty archive built once, and both
// are in place before open_sound_archives runs.
HEDRAN_FUZZ_TARGET(voices_res, voices_seeds) {
    fuzz::begin(0);
    static const fuzz::input sounds = fixture::sounds_res_bytes({});
    fuzz::use_data_file(sounds_res_name, sounds);
    fuzz::use_data_file(voices_res_name, data, size);
    const i32 result = open_sound_archives();
    // The archives are closed whether or not opening succeeded.
    close_sound_archives();
    fuzz::end(result);
}

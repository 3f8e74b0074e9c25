// SOUNDS.RES: its directory, the fixed sounds preloaded at start-up, the
// class sounds and location sounds loaded later, each where the sound memory
// has room.
#include "data/sound_archive.h"
#include "harness.h"
#include "support/sounds_res_writer.h"
#include "support/voices_res_writer.h"

namespace {

std::vector<fuzz::input> sounds_seeds() {
    return {fixture::sounds_res_bytes({}),
            fixture::sounds_res_bytes({{0, fixture::pcm_bytes(64)},
                                       {5, fixture::pcm_bytes(1)},
                                       {40, fixture::pcm_bytes(200, 3)},
                                       {88, fixture::pcm_bytes(30)},
                                       {1200, fixture::pcm_bytes(16)},
                                       {3999, fixture::pcm_bytes(8)}})};
}

// Every loaded sound lies whole in the sound memory.
void check_loaded_sounds() {
    for (i32 id = 0; id < sound_entry_count; ++id)
        if (sound_pointers[id] != nullptr)
            fuzz::expect_inside(sound_pointers[id], sound_directory[id].size, sound_memory, sound_memory_size,
                                "a sound outside the sound memory");
}

}  // namespace

HEDRAN_FUZZ_TARGET(sounds_res, sounds_seeds) {
    fuzz::begin(8u << 20);
    fuzz::use_data_file(sounds_res_name, data, size);
    static const fuzz::input voices = fixture::voices_res_bytes({});
    fuzz::use_data_file(voices_res_name, voices);
    i32 result = open_sound_archives() && reserve_sound_memory();
    if (result) {
        preload_fixed_sounds();
        for (i32 i = 0; i < 4; ++i) load_sound_entry(class_sound_first + i, &sound_fill_fixed);
        drop_location_sounds();
        for (const i32 id : {88, 89, 300, 1199, 3999, 4000, -1}) queue_sound_load(id);
        while (sound_queue_length > 0) load_queued_sound();
        check_loaded_sounds();
    }
    close_sound_archives();
    fuzz::end(result);
}

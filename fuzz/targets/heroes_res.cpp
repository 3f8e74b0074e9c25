// HEROES.RES: the human animation table and the frames read back to back.
#include "data/game_data.h"
#include "data/pool.h"
#include "data/startup_files.h"
#include "harness.h"
#include "support/heroes_res_writer.h"

namespace {

std::vector<fuzz::input> heroes_seeds() {
    fixture::heroes_res_contents some;
    some.frames = {fixture::bytes(40, 1), fixture::bytes(3, 2), fixture::bytes(100, 3)};
    return {fixture::heroes_res_bytes({}), fixture::heroes_res_bytes(some)};
}

}  // namespace

HEDRAN_FUZZ_TARGET(heroes_res, heroes_seeds) {
    // Gives the pool 8 MB (8u << 20 bytes), the room the frames are read into.
    fuzz::begin(8u << 20);
    fuzz::use_data_file("HEROES.RES", data, size);
    const i32 result = read_heroes_res();
    if (result) {
        // A count outside 0 to human_frame_slots is a failure even when the read reports success.
        if (human_frame_count < 0 || human_frame_count > human_frame_slots) fuzz::fail("a frame count out of range");
        // Every slot is checked, not only the first human_frame_count, so a pointer left past the
        // count must still lie wholly inside the pool.
        for (i32 n = 0; n < human_frame_slots; ++n)
            if (human_frame_pointers[n] != nullptr)
                fuzz::expect_inside(human_frame_pointers[n], human_frame_sizes[n], pool_base, pool_size,
                                    "a frame outside the pool");
    }
    close_run_archives();
    fuzz::end(result);
}

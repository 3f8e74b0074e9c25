#pragma once
// What the targets that enter a place keep from one input to the next: the
// state start-up leaves in the pool and the sprite cache, and the small
// world of tests/support/location_world.
#include <vector>

#include "base/types.h"
#include "data/pool.h"
#include "data/sprite_cache.h"

namespace fuzz {

// What start-up leaves in the pool and the sprite cache, and an entry into a
// place changes: the pool's blocks (the sets an entry loads lie above
// start-up's blocks, which nothing moves) and every set's state and header.
struct start_up_state {
    std::vector<pool_block> blocks;
    u32 free_bytes;
    i32 first_free;
    std::vector<creature_sprite_set> creature_sets;
    std::vector<object_sprite_set> object_sets;
    std::vector<u8*> set_data;
    std::vector<i32> set_refs;
};
start_up_state take_start_up_state();
// Puts it back; the pictures kept from the sets are forgotten.
void put_back_start_up_state(const start_up_state& state);

// The small world as start-up left it, with the rich records of `place`:
// started (again) when `standing` is false, otherwise the pool's blocks and
// the sprite sets an entry loaded put back as start-up left them and the
// world's records made again.
void prepare_small_world(bool standing, i32 place);

}  // namespace fuzz

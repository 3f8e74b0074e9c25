/*
 * Saves and restores the state start-up leaves in the pool and sprite cache, so targets that enter
 * a place can keep one started small world between inputs. prepare_small_world starts the world
 * only when no world stands, and takes its snapshot then. On every input it restores that snapshot
 * and rebuilds the place's records.
 */
#include "small_world.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "gfx/picture_store.h"
#include "harness.h"
#include "support/location_world.h"

namespace fuzz {
namespace {

template <typename T, std::size_t n>
void put_back(T (&to)[n], const std::vector<T>& from) {
    // Copies the whole array; the vector came from the same array in take_start_up_state, so it
    // holds exactly n elements.
    std::memcpy(to, from.data(), sizeof to);
}

}  // namespace

start_up_state take_start_up_state() {
    return {{std::begin(pool_blocks), std::end(pool_blocks)},
            pool_free_bytes,
            pool_first_free,
            {std::begin(creature_sprite_sets), std::end(creature_sprite_sets)},
            {std::begin(object_sprite_sets), std::end(object_sprite_sets)},
            {std::begin(sprite_set_data), std::end(sprite_set_data)},
            {std::begin(sprite_set_refs), std::end(sprite_set_refs)}};
}

void put_back_start_up_state(const start_up_state& state) {
    put_back(pool_blocks, state.blocks);
    pool_free_bytes = state.free_bytes;
    pool_first_free = state.first_free;
    put_back(creature_sprite_sets, state.creature_sets);
    put_back(object_sprite_sets, state.object_sets);
    put_back(sprite_set_data, state.set_data);
    put_back(sprite_set_refs, state.set_refs);
    // The sprite queue is not saved; it is emptied.
    sprite_queue_length = 0;
    forget_kept_pictures();
}

void prepare_small_world(bool standing, i32 place) {
    // Lives across inputs; it is read only after a call with standing false has filled it.
    static start_up_state start_up;
    if (!standing) {
        ::stop_small_world();
        if (!::start_small_world()) fail("the small world did not start");
        start_up = take_start_up_state();
    }
    put_back_start_up_state(start_up);
    location_world::reset_world();
    location_world::populate_rich_world(place);
}

}  // namespace fuzz

/*
 * Picks where a map object's animation starts and writes it into the object's record in
 * `map_objects`. The object's kind's sprite set gives the frame delay, the frame count and the
 * flames. Each flame slot then gets a random frame from its type's range of `flame_ranges`, so
 * calling this again re-rolls every frame.
 */
#include "view/object_animation.h"

#include "data/random.h"
#include "data/sprite_cache.h"
#include "world/location_map.h"

const flame_range flame_ranges[flame_type_count] = {
    {0, 10}, {11, 21}, {22, 32}, {33, 43}, {44, 54}, {55, 59}, {60, 73},
};

namespace {

// A flame type outside the table starts at frame 0: the set's header comes
// from the archive.
u8 random_flame_frame(i32 type) {
    if (type < 0 || type >= flame_type_count) return 0;
    const flame_range& range = flame_ranges[type];
    // The range is inclusive, hence the +1. Type 5 (55-59) draws over five values, giving a frame
    // from 55 to 59.
    return static_cast<u8>(range.first + random_below(range.last - range.first + 1));
}

}  // namespace

void start_map_object_animation(i32 object) {
    const object_sprite_set* set = map_object_set(object);
    if (!set) return;
    map_object& o = map_objects[object];
    if (set->frame_delay != 0) {
        o.frame_delay = set->frame_delay;
        o.frame = static_cast<u8>(random_below(set->frame_count));
    } else {
        o.frame_delay = 0;
        o.frame = 0;
    }
    // Only the object's slots are filled; flames of the set beyond `object_flame_slots` get no
    // frame.
    const i32 flames = set->flame_count < object_flame_slots ? set->flame_count : object_flame_slots;
    for (i32 k = 0; k < flames; ++k) o.flame_frames[k] = random_flame_frame(set->flames[k].type);
}

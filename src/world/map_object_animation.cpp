/*
 * Starts and advances the animation of the map objects and their flames, and builds an object's
 * current frame from its sprite set. Starting picks random frames. animate_objects then counts
 * each object's delay down every tick and steps its frame, wrapping at the set's frame count.
 * object_frame_of reads the set's header for the frame's pictures and offsets.
 */
#include "world/map_object_animation.h"

#include <algorithm>

#include "data/random.h"
#include "data/sprite_cache.h"
#include "gfx/picture_store.h"
#include "world/location_map.h"

// Each row is an inclusive first and last frame; type 5, for example, draws from frames 55 to 59.
const u8 flame_ranges[flame_type_count][2] = {
    {0, 10}, {11, 21}, {22, 32}, {33, 43}, {44, 54}, {55, 59}, {60, 73},
};

namespace {

// A flame type outside the table starts at frame 0: the set's header comes
// from the archive.
u8 random_flame_frame(i32 type) {
    if (type < 0 || type >= flame_type_count) return 0;
    const u8* range = flame_ranges[type];
    return static_cast<u8>(range[0] + random_below(range[1] - range[0] + 1));
}

}  // namespace

void start_map_object_animation(i32 object) {
    if (const object_sprite_set* set = map_object_set(object)) start_map_object_animation(map_objects[object], *set);
}

void start_map_object_animation(map_object& o, const object_sprite_set& set) {
    if (set.frame_delay != 0) {
        o.frame_delay = set.frame_delay;
        o.frame = static_cast<u8>(random_below(set.frame_count));
    } else {
        o.frame_delay = 0;
        o.frame = 0;
    }
    // Flames past the object's flame_frames slots get no frame.
    const i32 flames = set.flame_count < object_flame_slots ? set.flame_count : object_flame_slots;
    for (i32 k = 0; k < flames; ++k) o.flame_frames[k] = random_flame_frame(set.flames[k].type);
}

const rle_sprite8* object_set_picture(i32 set, u32 offset) {
    if (offset == sprite_offset_none) return nullptr;
    const u8* header = sprite_set_bytes(set, offset, 4);
    // Null when the header bytes are unavailable or the sprite does not fit in the data left past
    // offset.
    if (header == nullptr || kept_sprite_length(header, sprite_set_data_size(set) - offset) == 0) return nullptr;
    return reinterpret_cast<const rle_sprite8*>(header);
}

object_frame object_frame_of(i32 object) {
    const i32 set = map_object_set_id(object);
    if (set < 0) return {};
    const object_sprite_set& header = object_sprite_sets[set];
    // A stored frame past the header's slots falls back to frame 0, so positions is never read out
    // of range.
    const i32 f = map_objects[object].frame < object_frame_slots ? map_objects[object].frame : 0;
    const object_frame_position& at = header.positions[f];
    object_frame frame;
    frame.body = object_set_picture(set, header.frames[f].picture_offset);
    frame.shadow = reinterpret_cast<const shadow_mask*>(object_set_picture(set, header.frames[f].shadow_offset));
    frame.shadow_dx = at.shadow_dx;
    frame.shadow_dy = at.shadow_dy;
    frame.body_dx = at.body_dx;
    frame.body_dy = at.body_dy;
    return frame;
}

void animate_objects() {
    const i32 count = std::clamp(map_object_count, 0, map_object_capacity);
    for (i32 i = 0; i < count; ++i) {
        map_object& o = map_objects[i];
        const object_sprite_set* set = map_object_set(i);
        if (o.frame_delay == 0 || set == nullptr) continue;
        // A delay of 1 means the frame is due: it advances and the delay reloads from the set.
        // Larger delays only count down.
        if (o.frame_delay > 1) {
            --o.frame_delay;
            continue;
        }
        ++o.frame;
        if (o.frame >= set->frame_count) o.frame = 0;
        o.frame_delay = set->frame_delay;
    }
}

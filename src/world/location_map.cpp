/*
 * Holds the current location's map blocks, their record counts and resolved pictures, and maps a
 * map object's index to its object sprite set. A kind becomes a set id only when it falls in the
 * named range.
 */
#include "world/location_map.h"

#include "data/sprite_cache.h"

terrain_tile tile_map[location_tile_rows][location_tile_cols];
u8 light_map[location_tile_rows][location_tile_cols];
static_sprite static_sprites[static_sprite_capacity];
map_object map_objects[map_object_capacity];
u32 water_tileset = 0;
u8 water_mask[water_mask_rows][water_mask_cols];
static_sprite interior_sprites[interior_list_count][interior_list_length];

i32 static_sprite_count = 0;
i32 map_object_count = 0;
i32 interior_sprite_counts[interior_list_count];

const rle_sprite8* static_sprite_pictures[static_sprite_capacity];
const rle_sprite8* interior_sprite_pictures[interior_list_count][interior_list_length];

// These checks keep the kind-to-set mapping valid: object sets start right after the creature
// sets, and the last kind lands on the last sprite set id.
static_assert(map_object_first_set == creature_set_count);
static_assert(map_object_kind_last + map_object_first_set == sprite_set_count - 1);

i32 map_object_set_id(i32 i) {
    // An index outside the array gives -1, as does a kind naming no set, so map_object_set returns
    // null for either.
    if (i < 0 || i >= map_object_capacity) return -1;
    return object_set_of_kind(map_objects[i].kind);
}

object_sprite_set* map_object_set(i32 i) {
    const i32 id = map_object_set_id(i);
    return id < 0 ? nullptr : &object_sprite_sets[id];
}

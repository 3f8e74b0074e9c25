#pragma once
// The current location's own data, read whole from its map file "<n>.HD2" on
// every entry and never written back: terrain tiles and their light, the cell
// map, the static sprites, the map objects, the water and the sprites drawn
// inside buildings. The records are raw file images; where the file held a
// number that the running game turns into an address, the record keeps the
// number and the address lives in a side array.
#include <cstddef>

#include "base/types.h"

struct rle_sprite8;
struct object_sprite_set;

constexpr i32 location_tile_rows = 160;
constexpr i32 location_tile_cols = 80;
constexpr i32 static_sprite_capacity = 1000;
constexpr i32 static_sprite_limit = 999;     // taken from the file; the ship may follow
constexpr i32 map_object_capacity = 1000;
constexpr i32 map_object_limit = 999;
constexpr i32 interior_list_count = 62;      // map objects 0-61 can have an inside
constexpr i32 interior_list_length = 16;
constexpr i32 interior_sprite_limit = 15;
constexpr i32 water_mask_rows = 16;           // one byte per 256 x 256 pixel block
constexpr i32 water_mask_cols = 32;
constexpr u32 sprite_list_end = 0x80000000;   // a static sprite number this high ends its list

#pragma pack(push, 1)

// One terrain tile: two layers, each a GRAPH.RES sprite number plus one
// (0 = no sprite).
struct terrain_tile {
    u8 first;
    u8 second;
};

// A sprite of the ground (also the record of the interior lists).
struct static_sprite {
    u32 sprite;   // GRAPH.RES sprite number; >= sprite_list_end ends the list
    u32 palette;  // offset into palette_block; top byte: ground pile index + 1, 0 none
    i16 x;        // map pixels
    i16 y;
};

// A map object: a building, tree, door or anything else animated from an
// OBJECTS.RES sprite set.
struct map_object {
    i32 kind;           // sprite set id minus 30; negative ends the list
    u32 palette;        // 0 = the kind's default; top byte: ground pile index + 1
    u8 flame_frames[20];
    u16 frame_delay;    // 0 = not animated
    i16 x;              // map pixels
    i16 y;
    u8 flags;           // the kind's flags are ORed in at load
    u8 frame;           // current animation frame
};

#pragma pack(pop)

static_assert(sizeof(terrain_tile) == 2);
static_assert(sizeof(static_sprite) == 12 && offsetof(static_sprite, x) == 8);
static_assert(sizeof(map_object) == 36);
static_assert(offsetof(map_object, flame_frames) == 8 && offsetof(map_object, frame_delay) == 28);
static_assert(offsetof(map_object, x) == 30 && offsetof(map_object, flags) == 34);

// The eight blocks of the map file, in file order.
extern terrain_tile tile_map[location_tile_rows][location_tile_cols];
extern u8 light_map[location_tile_rows][location_tile_cols];
// (cell_map, the third block, lives in world/cell_map.h.)
extern static_sprite static_sprites[static_sprite_capacity];
extern map_object map_objects[map_object_capacity];
extern u32 water_tileset;  // GRAPH.RES sprite number of the water texture; 0 none
extern u8 water_mask[water_mask_rows][water_mask_cols];
extern static_sprite interior_sprites[interior_list_count][interior_list_length];

// Block sizes and file offsets of the map file.
constexpr u32 tile_map_bytes = sizeof(terrain_tile) * location_tile_rows * location_tile_cols;
constexpr u32 light_map_bytes = location_tile_rows * location_tile_cols;
constexpr u32 cell_map_bytes = 256u * 160u * 4u;
constexpr u32 static_sprites_bytes = sizeof(static_sprite) * static_sprite_capacity;
constexpr u32 map_objects_bytes = sizeof(map_object) * map_object_capacity;
constexpr u32 water_mask_bytes = water_mask_rows * water_mask_cols;
constexpr u32 interior_sprites_bytes = sizeof(static_sprite) * interior_list_count * interior_list_length;
constexpr u32 location_map_offset_light = tile_map_bytes;
constexpr u32 location_map_offset_cells = location_map_offset_light + light_map_bytes;
constexpr u32 location_map_offset_static = location_map_offset_cells + cell_map_bytes;
constexpr u32 location_map_offset_objects = location_map_offset_static + static_sprites_bytes;
constexpr u32 location_map_offset_water_tileset = location_map_offset_objects + map_objects_bytes;
constexpr u32 location_map_offset_water_mask = location_map_offset_water_tileset + 4;
constexpr u32 location_map_offset_interiors = location_map_offset_water_mask + water_mask_bytes;
constexpr u32 location_map_file_bytes = location_map_offset_interiors + interior_sprites_bytes;
static_assert(location_map_offset_cells == 38400 && location_map_offset_static == 202240);
static_assert(location_map_offset_objects == 214240 && location_map_offset_water_tileset == 250240);
static_assert(location_map_offset_interiors == 250756 && location_map_file_bytes == 262660);

// Counts of the records taken at entry.
extern i32 static_sprite_count;                          // at most 999, plus the ship
extern i32 map_object_count;                             // at most 999
extern i32 interior_sprite_counts[interior_list_count];  // at most 15 each

// The pictures of the static and interior sprites, resolved at entry from
// the GRAPH.RES directory; null for a sprite the directory cannot give.
extern const rle_sprite8* static_sprite_pictures[static_sprite_capacity];
extern const rle_sprite8* interior_sprite_pictures[interior_list_count][interior_list_length];

// A map object's kind is its object set's id minus 30 (the object sets follow
// the creature sets): kinds 0-969 name sets, a negative one ends the list.
constexpr i32 map_object_first_set = 30;
constexpr i32 map_object_kind_last = 969;
// The object set id (30-999) a kind names, or -1 when it names none.
inline i32 object_set_of_kind(i32 kind) {
    return kind < 0 || kind > map_object_kind_last ? -1 : kind + map_object_first_set;
}

// The sprite set of map object i's current kind, or null when its kind names
// no object set (30-999).
object_sprite_set* map_object_set(i32 i);
// The sprite set id (30-999) of map object i's kind, or -1 when it names none.
i32 map_object_set_id(i32 i);

// The ground pile index + 1 kept in the top byte of a sprite or object
// palette field, and the palette offset below it.
constexpr u32 palette_pile_shift = 24;
constexpr u32 palette_offset_mask = 0x00FFFFFF;
inline i32 palette_pile_of(u32 palette) { return static_cast<i32>(palette >> palette_pile_shift); }
inline u32 palette_offset_of(u32 palette) { return palette & palette_offset_mask; }
inline u32 palette_with_pile(u32 palette, i32 pile_plus_one) {
    return palette_offset_of(palette) | (static_cast<u32>(pile_plus_one) << palette_pile_shift);
}

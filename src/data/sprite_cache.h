#pragma once
// Object and creature sprite sets loaded on demand into the memory pool.
//
// OBJECTS.RES holds 1000 sprite sets: ids 0-29 animate the creature kinds,
// ids 30-999 the map objects (buildings, trees, doors ...). Their headers are
// read once at start-up; their frame data is loaded when a location or a
// building asks for it and dropped only when the pool needs room.
#include <cstddef>

#include "base/types.h"
#include "platform/platform.h"

constexpr i32 sprite_set_count = 1000;
constexpr i32 creature_set_count = 30;  // ids 0-29 are creature sets, 30-999 object sets

constexpr const char* objects_res_name = "OBJECTS.RES";
constexpr u32 sprite_offset_none = 0xFFFFFFFF;  // an offset of -1 names no picture

constexpr i32 creature_action_count = 6;
constexpr i32 creature_facing_count = 8;
constexpr i32 creature_anim_frames = 18;
constexpr i32 creature_frame_records = 512;
constexpr i32 object_flame_slots = 20;
constexpr i32 object_frame_slots = 8;
constexpr u8 object_set_not_loaded = 0x80;  // flags bit 7

#pragma pack(push, 1)

// A directory record of the resource archives: where an entry's bytes lie.
struct archive_entry {
    u32 offset;
    u32 size;
};

// The frames of one creature action seen from one facing.
struct creature_animation {
    u8 frame_count;
    u8 unknown;
    i16 frames[creature_anim_frames];  // frame numbers: indices into `frames` of the set
};

// Where a frame's pictures lie in the set's frame data.
struct sprite_frame_record {
    u32 shadow_offset;   // its shadow_mask, sprite_offset_none for none
    u32 picture_offset;  // creature sets: 4 x i16 placement, then an rle_sprite8; objects: the rle_sprite8
};

// The header of creature sets 0-29; a creature's `body_type` names its set.
// The first two fields are replaced when the set is loaded; the data address
// is kept as the data's offset in the pool (the address itself lives in
// `sprite_set_data`).
struct creature_sprite_set {
    u32 pool_handle;
    u32 data_address;
    creature_animation animations[creature_action_count][creature_facing_count];
    sprite_frame_record frames[creature_frame_records];
};

struct object_flame {
    i8 type;
    i16 dx;  // from the object's origin
    i16 dy;
};

struct object_frame_position {
    i16 shadow_dx;
    i16 shadow_dy;
    i16 body_dx;
    i16 body_dy;
};

// The header of map-object sets 30-999. The data address and the pool handle
// are replaced when the set is loaded (the address kept as the pool offset,
// as above); the largest frame size is computed then.
struct object_sprite_set {
    u32 data_address;
    u16 pool_handle;
    u16 max_height;
    u32 front_offset;  // a kind with a front sprite is a building with an inside
    u8 unread_12[4];
    u32 roof_offset;
    u16 frame_delay;  // ticks per animation frame
    u16 max_width;
    object_flame flames[object_flame_slots];
    sprite_frame_record frames[object_frame_slots];  // frame 0's body sprite is always present
    object_frame_position positions[object_frame_slots];
    i8 flame_count;  // at most 20
    u8 frame_count;  // at most 8
    u8 flags;        // object_set_not_loaded while the data is not in memory
    u8 unused_255;
};

#pragma pack(pop)

static_assert(sizeof(archive_entry) == 8);
static_assert(sizeof(creature_animation) == 38);
static_assert(sizeof(sprite_frame_record) == 8);
static_assert(sizeof(creature_sprite_set) == 5928);
static_assert(offsetof(creature_sprite_set, data_address) == 4);
static_assert(offsetof(creature_sprite_set, animations) == 8);
static_assert(offsetof(creature_sprite_set, frames) == 1832);
static_assert(sizeof(object_flame) == 5);
static_assert(sizeof(object_sprite_set) == 256);
static_assert(offsetof(object_sprite_set, pool_handle) == 4 && offsetof(object_sprite_set, max_height) == 6);
static_assert(offsetof(object_sprite_set, front_offset) == 8 && offsetof(object_sprite_set, roof_offset) == 16);
static_assert(offsetof(object_sprite_set, frame_delay) == 20 && offsetof(object_sprite_set, max_width) == 22);
static_assert(offsetof(object_sprite_set, flames) == 24 && offsetof(object_sprite_set, frames) == 124);
static_assert(offsetof(object_sprite_set, positions) == 188 && offsetof(object_sprite_set, flame_count) == 252);
static_assert(offsetof(object_sprite_set, frame_count) == 253 && offsetof(object_sprite_set, flags) == 254);

constexpr u32 object_directory_bytes = sprite_set_count * sizeof(archive_entry);

// The directory of OBJECTS.RES. After start-up each entry names the set's
// frame data alone: its file offset and size.
extern archive_entry object_directory[sprite_set_count];
// Entries before the first one with a negative offset; the rest name no set.
extern i32 object_directory_length;
extern creature_sprite_set creature_sprite_sets[creature_set_count];
// Indexed by set id; entries 30-999 are used.
extern object_sprite_set object_sprite_sets[sprite_set_count];
// The address of each loaded set's frame data; read it through
// sprite_set_address, which answers null for a set that is not loaded.
extern u8* sprite_set_data[sprite_set_count];

// -1 not loaded, -2 queued, 0 loaded and not requested since the last
// location entry, n > 0 requested n times.
extern i32 sprite_set_refs[sprite_set_count];
// Ids waiting to be loaded, in request order. A negative length is no queue
// length but a travel request to location -n (the queue is empty then).
extern i32 sprite_load_queue[sprite_set_count];
extern i32 sprite_queue_length;

// OBJECTS.RES, open from start-up to the stop; -1 while closed.
extern plat::file_handle objects_res_file;

// Start-up: every set not loaded, every header cleared, the queue empty.
void clear_sprite_sets();
// Start-up, with OBJECTS.RES open: reads the directory and every header and
// keeps the file for loading frame data later. Returns 1, or 0 after a fatal
// data error (the file is shorter than its directory says).
i32 read_object_headers(plat::file_handle file);
// Closes OBJECTS.RES at the stop.
void close_object_archive();

// True when OBJECTS.RES has a set with this id that has frame data.
bool sprite_set_exists(i32 id);
// Asks for a set: counts it when loaded, queues it when not. Returns the
// bytes the set will take when it was newly queued, else 0.
u32 request_sprite_set(i32 id);
// Loads the first queued set into the pool. Returns 1 when it was loaded; 0
// when the pool had no room (the set stays not loaded) or after a fatal data
// error.
i32 load_next_sprite_set();
// A location entry: counts above 0 go back to 0, queued marks back to -1.
void reset_sprite_set_counts();

// The pool handle holding set `id`'s data (valid while it is loaded).
i32 sprite_set_pool_handle(i32 id);
// Fetches set `id`'s data address again from its handle after the pool moved.
void refresh_sprite_set_address(i32 id);
// The set's frame data, or null while it is not loaded.
u8* sprite_set_address(i32 id);
// Size of the set's loaded frame data, 0 while it is not loaded.
u32 sprite_set_data_size(i32 id);
// `length` bytes at `offset` in the set's frame data, or null when the set is
// not loaded or they do not lie wholly inside its data. Offsets come from the
// file, so every reader goes through here.
const u8* sprite_set_bytes(i32 id, u32 offset, u32 length);

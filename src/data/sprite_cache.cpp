#include "data/sprite_cache.h"

#include <algorithm>
#include <cstring>

#include "data/data_file.h"
#include "data/pool.h"

archive_entry object_directory[sprite_set_count];
i32 object_directory_length = 0;
creature_sprite_set creature_sprite_sets[creature_set_count];
object_sprite_set object_sprite_sets[sprite_set_count];
u8* sprite_set_data[sprite_set_count];
i32 sprite_set_refs[sprite_set_count] = {};
i32 sprite_load_queue[sprite_set_count];
i32 sprite_queue_length = 0;
plat::file_handle objects_res_file = -1;

namespace {

constexpr i32 refs_not_loaded = -1;
constexpr i32 refs_queued = -2;

bool valid_id(i32 id) { return id >= 0 && id < sprite_set_count; }
bool is_creature_set(i32 id) { return id < creature_set_count; }

u32 header_size(i32 id) {
    return is_creature_set(id) ? sizeof(creature_sprite_set) : sizeof(object_sprite_set);
}

void* header_of(i32 id) {
    if (is_creature_set(id)) return &creature_sprite_sets[id];
    return &object_sprite_sets[id];
}

i32 fatal_objects_res() { return fail_bad_file(objects_res_name); }

// One directory entry: its header is read, and the entry is made to name the
// frame data alone. False when the file is shorter than the entry says.
bool read_one_header(plat::file_handle file, i32 id, u64 file_length) {
    archive_entry& entry = object_directory[id];
    const u64 header_start = static_cast<u64>(entry.offset) + object_directory_bytes;
    const u32 header = header_size(id);
    if (header_start + header > file_length) return false;
    if (!plat::file_seek(file, static_cast<long>(header_start))) return false;
    if (!read_exactly(file, header_of(id), header)) return false;
    // An entry too small for its own header has no frame data: no set.
    const u32 data_size = entry.size >= header ? entry.size - header : 0;
    if (header_start + header + data_size > file_length) return false;
    entry.offset = static_cast<u32>(header_start + header);
    entry.size = data_size;
    if (!is_creature_set(id)) object_sprite_sets[id].flags |= object_set_not_loaded;
    return true;
}

// Width and height of the rle_sprite8 at `offset`, or 0 x 0 when the offset
// names no picture inside the data.
void sprite_size_at(i32 id, u32 offset, u32* width, u32* height) {
    *width = *height = 0;
    if (offset == sprite_offset_none) return;
    const u8* p = sprite_set_bytes(id, offset, 4);
    if (!p) return;
    *width = static_cast<u32>(p[0] | (p[1] << 8));
    *height = static_cast<u32>(p[2] | (p[3] << 8));
}

// The largest frame: frame 0's body, raised by the front sprite and, in width
// only, by the roof sprite.
void compute_largest_frame(i32 id) {
    object_sprite_set& set = object_sprite_sets[id];
    u32 width = 0, height = 0, w = 0, h = 0;
    sprite_size_at(id, set.frames[0].picture_offset, &width, &height);
    sprite_size_at(id, set.front_offset, &w, &h);
    if (w > width) width = w;
    if (h > height) height = h;
    sprite_size_at(id, set.roof_offset, &w, &h);
    if (w > width) width = w;
    set.max_width = static_cast<u16>(width);
    set.max_height = static_cast<u16>(height);
}

void store_block(i32 id, i32 handle) {
    const u32 offset = pool_blocks[handle].address;
    if (is_creature_set(id)) {
        creature_sprite_sets[id].pool_handle = static_cast<u32>(handle);
        creature_sprite_sets[id].data_address = offset;
    } else {
        object_sprite_sets[id].pool_handle = static_cast<u16>(handle);
        object_sprite_sets[id].data_address = offset;
    }
    sprite_set_data[id] = pool_address(handle);
}

i32 take_first_queued() {
    const i32 id = sprite_load_queue[0];
    --sprite_queue_length;
    std::memmove(sprite_load_queue, sprite_load_queue + 1, sizeof(i32) * static_cast<u32>(sprite_queue_length));
    return id;
}

// The pool's room maker: drops loaded sets that the current location does
// not use, lowest id first, until `wanted_free` bytes are free.
void drop_unused_sprite_sets(u32 wanted_free) {
    for (i32 id = 0; id < sprite_set_count && pool_free_bytes < wanted_free; ++id) {
        if (sprite_set_refs[id] != 0) continue;
        pool_free(sprite_set_pool_handle(id));
        sprite_set_refs[id] = refs_not_loaded;
    }
}

// The pool moved blocks down: every loaded set fetches its address again.
void refresh_loaded_sprite_sets() {
    for (i32 id = 0; id < sprite_set_count; ++id)
        if (sprite_set_refs[id] >= 0) refresh_sprite_set_address(id);
}

}  // namespace

void clear_sprite_sets() {
    set_pool_room_maker({drop_unused_sprite_sets, refresh_loaded_sprite_sets});
    for (i32& refs : sprite_set_refs) refs = refs_not_loaded;
    std::memset(creature_sprite_sets, 0, sizeof creature_sprite_sets);
    std::memset(object_sprite_sets, 0, sizeof object_sprite_sets);
    std::memset(object_directory, 0, sizeof object_directory);
    std::memset(sprite_set_data, 0, sizeof sprite_set_data);
    object_directory_length = 0;
    sprite_queue_length = 0;
}

i32 read_object_headers(plat::file_handle file) {
    objects_res_file = file;
    object_directory_length = 0;
    const long length = plat::file_length(file);
    if (length < 0 || !plat::file_seek(file, 0)) return fatal_objects_res();
    if (!read_exactly(file, object_directory, object_directory_bytes)) return fatal_objects_res();
    for (i32 id = 0; id < sprite_set_count; ++id) {
        if (static_cast<i32>(object_directory[id].offset) < 0) break;
        if (!read_one_header(file, id, static_cast<u64>(length))) return fatal_objects_res();
        object_directory_length = id + 1;
    }
    return 1;
}

void close_object_archive() {
    if (objects_res_file >= 0) plat::file_close(objects_res_file);
    objects_res_file = -1;
}

bool sprite_set_exists(i32 id) {
    return valid_id(id) && id < object_directory_length && object_directory[id].size > 0;
}

u32 request_sprite_set(i32 id) {
    if (!sprite_set_exists(id)) return 0;
    i32& refs = sprite_set_refs[id];
    if (refs >= 0) {
        ++refs;
        return 0;
    }
    if (refs != refs_not_loaded) return 0;
    // The queue holds each id at most once; a travel request (negative
    // length) is never pending while sets are requested.
    if (sprite_queue_length < 0 || sprite_queue_length >= sprite_set_count) return 0;
    refs = refs_queued;
    sprite_load_queue[sprite_queue_length++] = id;
    // A set dropped by the pool still carries the flags of its last load:
    // mark it not loaded again, so that the objects of the location that asks
    // for it are counted once it is back.
    if (!is_creature_set(id)) object_sprite_sets[id].flags |= object_set_not_loaded;
    return object_directory[id].size;
}

i32 load_next_sprite_set() {
    if (sprite_queue_length <= 0) return 0;
    const i32 id = take_first_queued();
    if (!sprite_set_exists(id) || sprite_set_refs[id] >= 0) return 0;
    // A creature set is asked for by the creatures of the location being
    // entered, and nothing counts it later during the stay: its load counts
    // that request, so that making room for a building never drops it while
    // they still use it. Object sets are counted by the drawing of their
    // objects.
    sprite_set_refs[id] = is_creature_set(id) ? 1 : 0;
    const archive_entry& entry = object_directory[id];
    const i32 handle = pool_alloc(entry.size);
    if (handle < 0) {
        sprite_set_refs[id] = refs_not_loaded;
        return 0;
    }
    u8* data = pool_address(handle);
    if (!read_exactly_at(objects_res_file, entry.offset, data, entry.size)) {
        pool_free(handle);
        sprite_set_refs[id] = refs_not_loaded;
        return fatal_objects_res();
    }
    store_block(id, handle);
    if (!is_creature_set(id)) {
        object_sprite_sets[id].flags &= static_cast<u8>(~object_set_not_loaded);
        compute_largest_frame(id);
    }
    return 1;
}

void reset_sprite_set_counts() {
    // A count goes to 0 and a queued set back to not loaded: one clamp, with
    // no jump on each set.
    for (i32& refs : sprite_set_refs) refs = std::clamp(refs, refs_not_loaded, 0);
}

i32 sprite_set_pool_handle(i32 id) {
    if (!valid_id(id)) return -1;
    if (is_creature_set(id)) return static_cast<i32>(creature_sprite_sets[id].pool_handle);
    return object_sprite_sets[id].pool_handle;
}

void refresh_sprite_set_address(i32 id) {
    if (!valid_id(id) || sprite_set_refs[id] < 0) return;
    const i32 handle = sprite_set_pool_handle(id);
    if (!pool_address(handle)) return;
    store_block(id, handle);
}

u8* sprite_set_address(i32 id) {
    if (!valid_id(id) || sprite_set_refs[id] < 0) return nullptr;
    return sprite_set_data[id];
}

u32 sprite_set_data_size(i32 id) {
    if (!sprite_set_address(id)) return 0;
    return object_directory[id].size;
}

const u8* sprite_set_bytes(i32 id, u32 offset, u32 length) {
    const u8* data = sprite_set_address(id);
    const u64 size = sprite_set_data_size(id);
    if (!data || static_cast<u64>(offset) + length > size) return nullptr;
    return data + offset;
}

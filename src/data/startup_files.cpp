#include "data/startup_files.h"

#include <cstring>

#include "data/data_file.h"
#include "data/game_data.h"
#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "data/pool.h"
#include "gfx/colour_tables.h"
#include "gfx/display.h"

palette16 graph_colour_block[palette_count];
const rle_sprite16* cursor_images[cursor_image_count];
sprite_directory_entry sprite_directory[graph_sprite_count];
u8* sprite_data = nullptr;
u32 sprite_data_size = 0;
i32 doll_offsets[doll_picture_count];
u8* doll_data = nullptr;
u32 doll_data_size = 0;
human_animation human_animation_table[human_action_count][human_facing_count];
u8* human_frame_pointers[human_frame_slots];
u32 human_frame_sizes[human_frame_slots];
i32 human_frame_offsets[human_frame_slots];
i32 human_frame_count = 0;
u8 missile_light[64 * 64];
u8 pile_light[64 * 43];
u8 tile_light_masks[tile_light_mask_count][114 * 64];

static_assert(sizeof graph_colour_block == colour_block_bytes);
static_assert(sizeof sprite_directory == 8000 && sizeof doll_offsets == 4000);
static_assert(sizeof human_animation_table + 2 * human_frame_slots * 4 == heroes_header_bytes);
static_assert(sizeof missile_light == 4096 && sizeof pile_light == 2752 && sizeof tile_light_masks == 19 * 7296);

namespace {

constexpr const char* graph_name = "GRAPH.RES";
constexpr const char* doll_name = "DOLL.RES";
constexpr const char* heroes_name = "HEROES.RES";
constexpr const char* lights_name = "LIGHTS.RES";

// Reads one {u32 length; picture} cursor at `*used` in the block of `room`
// bytes and converts it for 5:6:5. A picture that is not whole within its
// length is no cursor. False when the file ends first.
bool read_cursor(plat::file_handle file, u8* block, u32 room, u32* used, const rle_sprite16** out) {
    u32 length = 0;
    if (!read_u32(file, &length) || length > room - *used) return false;
    u8* picture = block + *used;
    if (!read_exactly(file, picture, length)) return false;
    *used += length;
    *out = nullptr;
    if (rle_sprite_length(picture, length) == 0) return true;
    rle_sprite16* sprite = reinterpret_cast<rle_sprite16*>(picture);
    if (pixel_format == 16) sprite_to_565(sprite);
    *out = sprite;
    return true;
}

// 5:6:5 to 5:5:5: red and green down one bit, green's low bit dropped.
void palette_565_to_555(u8* colours) {
    for (u32 i = 0; i < 256; ++i, colours += 2) {
        const u16 v = load_u16(colours);
        store_u16(colours, static_cast<u16>(((v >> 1) & 0x7FE0) | (v & 0x1F)));
    }
}

bool read_human_frames(plat::file_handle file, u32 length, u8* block) {
    u8* write = block;
    for (i32 i = 0; i < human_frame_slots - 1 && human_frame_offsets[i + 1] > 0; ++i) {
        const i32 start = human_frame_offsets[i];
        const i32 end = human_frame_offsets[i + 1];
        // Frames follow each other in the file: a frame that runs backwards
        // or past the end is a broken file, never a read of its size.
        if (start < 0 || end < start || static_cast<u32>(end) > length) return false;
        const u32 bytes = static_cast<u32>(end - start);
        if (!read_at(file, static_cast<u32>(start), write, bytes)) return false;
        human_frame_pointers[i] = bytes ? write : nullptr;
        human_frame_sizes[i] = bytes;
        human_frame_count = i + 1;
        write += bytes;
    }
    return true;
}

// Every sprite of GRAPH.RES checked once, when the file is read: the data
// does not change after that, and each entry of a location and each frame
// ask for the same sprites again. The checks hold for the data and the
// directory offsets they were made for; a sprite asked for otherwise is
// checked as it is asked for.
struct checked_sprites {
    const u8* data;
    u32 data_size;
    u32 offsets[graph_sprite_count];
    bool whole[graph_sprite_count];
};
checked_sprites checked{};

bool sprite_whole_at(u32 offset) {
    return offset < sprite_data_size && rle_sprite_length(sprite_data + offset, sprite_data_size - offset) != 0;
}

void check_graph_sprites() {
    checked.data = sprite_data;
    checked.data_size = sprite_data_size;
    for (i32 i = 0; i < graph_sprite_count; ++i) {
        checked.offsets[i] = sprite_directory[i].offset;
        checked.whole[i] = sprite_whole_at(checked.offsets[i]);
    }
}

}  // namespace

i32 read_graph_res() {
    const plat::file_handle opened = open_data_file(graph_name);
    if (opened < 0) return fail_unopened(opened, graph_name);
    scoped_file file(opened);
    const u32 length = data_file_length(file.handle);
    if (length < colour_block_bytes || !read_exactly(file.handle, graph_colour_block, colour_block_bytes))
        return fail_bad_file(graph_name);
    // The terrain components come from the colours as stored, before any
    // conversion.
    unpack_tile_component_palettes(graph_colour_block[0].colour);
    if (pixel_format == 16) rgb555_to_565(graph_colour_block[0].colour, colour_block_bytes / 2);
    const u32 room = length - colour_block_bytes;
    const i32 handle = reserve_startup_block(room);
    if (handle < 0) return 0;
    u8* block = pool_address(handle);
    u32 used = 0;
    for (const rle_sprite16*& cursor : cursor_images)
        if (!read_cursor(file.handle, block, room, &used, &cursor)) return fail_bad_file(graph_name);
    u32 data_size = 0;
    if (!read_u32(file.handle, &data_size) || !read_exactly(file.handle, sprite_directory, sizeof sprite_directory) ||
        data_size > room - used || !read_exactly(file.handle, block + used, data_size))
        return fail_bad_file(graph_name);
    sprite_data = block + used;
    sprite_data_size = data_size;
    check_graph_sprites();
    return 1;
}

namespace {

// Each doll picture's palette, where the game reads it (null: no such entry).
const palette16* doll_palettes[doll_picture_count];

// The entries of the list before its first negative offset whose palette
// lies whole in the data.
bool doll_palette_in_data(i32 n) {
    return static_cast<u64>(doll_offsets[n]) + palette_bytes <= doll_data_size;
}

}  // namespace

i32 place_doll_palettes() {
    std::memset(doll_palettes, 0, sizeof doll_palettes);
    i32 listed = 0, odd = 0;
    while (listed < doll_picture_count && doll_offsets[listed] >= 0) {
        if (doll_palette_in_data(listed) && (doll_offsets[listed] & 1) != 0) ++odd;
        ++listed;
    }
    u8* copies = nullptr;
    if (odd > 0) {
        const i32 handle = reserve_startup_block(static_cast<u32>(odd) * palette_bytes);
        if (handle < 0) return 0;
        copies = pool_address(handle);
    }
    for (i32 n = 0; n < listed; ++n) {
        if (!doll_palette_in_data(n)) continue;
        u8* palette = doll_data + doll_offsets[n];
        if ((doll_offsets[n] & 1) != 0) {
            std::memcpy(copies, palette, palette_bytes);
            palette = copies;
            copies += palette_bytes;
        }
        doll_palettes[n] = reinterpret_cast<const palette16*>(palette);
    }
    return 1;
}

i32 read_doll_res() {
    const plat::file_handle opened = open_data_file(doll_name);
    if (opened < 0) return fail_unopened(opened, doll_name);
    scoped_file file(opened);
    u32 data_size = 0;
    if (!read_u32(file.handle, &data_size) || data_size > data_file_length(file.handle))
        return fail_bad_file(doll_name);
    const i32 handle = reserve_startup_block(data_size);
    if (handle < 0) return 0;
    doll_data = pool_address(handle);
    doll_data_size = data_size;
    if (!read_exactly(file.handle, doll_offsets, sizeof doll_offsets) ||
        !read_exactly(file.handle, doll_data, data_size))
        return fail_bad_file(doll_name);
    if (!place_doll_palettes()) return 0;
    if (pixel_format == 16) return 1;
    for (const palette16* palette : doll_palettes)
        if (palette) palette_565_to_555(reinterpret_cast<u8*>(const_cast<palette16*>(palette)));
    return 1;
}

i32 read_heroes_res() {
    const plat::file_handle opened = open_data_file(heroes_name);
    if (opened < 0) return fail_unopened(opened, heroes_name);
    scoped_file file(opened);
    const u32 length = data_file_length(file.handle);
    if (length < heroes_header_bytes) return fail_bad_file(heroes_name);
    const i32 handle = reserve_startup_block(length);
    if (handle < 0) return 0;
    // The slots of the stored pointers mean nothing here; the frames'
    // addresses are kept in `human_frame_pointers` instead.
    static u32 stored_slots[human_frame_slots];
    if (!read_exactly(file.handle, human_animation_table, sizeof human_animation_table) ||
        !read_exactly(file.handle, stored_slots, sizeof stored_slots) ||
        !read_exactly(file.handle, human_frame_offsets, sizeof human_frame_offsets))
        return fail_bad_file(heroes_name);
    std::memset(human_frame_pointers, 0, sizeof human_frame_pointers);
    std::memset(human_frame_sizes, 0, sizeof human_frame_sizes);
    human_frame_count = 0;
    if (!read_human_frames(file.handle, length, pool_address(handle))) return fail_bad_file(heroes_name);
    return 1;
}

i32 read_lights_res() {
    const plat::file_handle opened = open_data_file(lights_name);
    if (opened < 0) return fail_unopened(opened, lights_name);
    scoped_file file(opened);
    if (!read_exactly(file.handle, missile_light, sizeof missile_light) ||
        !read_exactly(file.handle, pile_light, sizeof pile_light) ||
        !read_exactly(file.handle, tile_light_masks, sizeof tile_light_masks))
        return fail_bad_file(lights_name);
    return 1;
}

const rle_sprite8* graph_sprite(i32 index) {
    if (index < 0 || index >= graph_sprite_count || sprite_data == nullptr) return nullptr;
    const u32 offset = sprite_directory[index].offset;
    const bool as_checked =
        checked.data == sprite_data && checked.data_size == sprite_data_size && checked.offsets[index] == offset;
    if (!(as_checked ? checked.whole[index] : sprite_whole_at(offset))) return nullptr;
    return reinterpret_cast<const rle_sprite8*>(sprite_data + offset);
}

namespace {

// The bytes of doll picture n: its palette as stored, then its picture;
// null when the list has no such entry or its palette does not lie whole in
// the data.
const u8* doll_entry(i32 n) {
    if (n < 0 || n >= doll_picture_count || doll_data == nullptr || doll_palettes[n] == nullptr) return nullptr;
    return doll_data + doll_offsets[n];
}

}  // namespace

const palette16* doll_palette(i32 n) {
    return n < 0 || n >= doll_picture_count || doll_data == nullptr ? nullptr : doll_palettes[n];
}

const rle_sprite8* doll_sprite(i32 n) {
    const u8* entry = doll_entry(n);
    if (entry == nullptr) return nullptr;
    const u8* picture = entry + palette_bytes;
    const u32 room = doll_data_size - static_cast<u32>(picture - doll_data);
    return rle_sprite_length(picture, room) ? reinterpret_cast<const rle_sprite8*>(picture) : nullptr;
}

i32 open_display() {
    click_latch = 0;
    if (!create_display()) return 0;
    // No pool block exists yet, so the pool's storage serves as the
    // picture's buffer.
    if (pool_base == nullptr || !load_picture(pool_base, "INTRO.RES")) return 1;
    show_startup_picture(reinterpret_cast<const rle_sprite16*>(pool_base));
    return 1;
}

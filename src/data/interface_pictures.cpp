#include "data/interface_pictures.h"

#include <cstdio>
#include <cstring>

#include "base/process.h"
#include "data/data_file.h"
#include "data/pool.h"
#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "gfx/picture_store.h"
#include "gfx/tint.h"

image_entry image_table[image_count];
u8* screen_block = nullptr;
u32 screen_block_fill = 0;
i32 arrow_width = 0;

namespace {

constexpr const char* interf_name = "INTERF.RES";
constexpr const char* menu_name = "MENU.RES";
constexpr const char* newhero_name = "NEWHERO.RES";
constexpr const char* save_name = "SAVE.RES";
constexpr i32 menu_picture_count = 14;
constexpr i32 newhero_picture_count = 9;
constexpr i32 save_picture_count = 2;

// While the screen block holds MENU.RES: the size of the background at its
// start; 0 otherwise.
u32 menu_background_bytes = 0;

// A picture set that could not be opened: "<path> not found", or the bad
// file when the name is no regular file.
i32 fail_not_found(plat::file_handle result, const char* name) {
    if (result == plat::file_not_regular) return fail_bad_file(name);
    // The path is still in text_buffer from the open.
    char message[sizeof exit_message];
    std::snprintf(message, sizeof message, "%.200s not found", text_buffer);
    return fail_data(message);
}

// A picture of `length` bytes in place: converted for 5:6:5 when it is a
// whole picture; false when it is not.
bool prepare_picture(u8* picture, u32 length) {
    if (rle_sprite_length(picture, length) == 0) return false;
    if (pixel_format == 16) sprite_to_565(reinterpret_cast<rle_sprite16*>(picture));
    return true;
}

enum class read_result { loaded, skipped, short_file };

// A picture series being read: where the file stands and how far the
// screen block is filled.
struct series_reader {
    plat::file_handle file;
    u32 file_length;
    u32 position;
    u32 fill;
};

// Reads one {u32 length; picture} at the fill mark of the screen block. A
// picture that does not fit in the rest of the block, or is not whole within
// its length, is skipped: nothing is written past the block, and the next
// picture is read from where it starts in the file.
read_result read_series_picture(series_reader& reader) {
    u32 length = 0;
    if (!read_u32(reader.file, &length)) return read_result::short_file;
    reader.position += 4;
    if (length > reader.file_length - reader.position) return read_result::short_file;
    reader.position += length;
    if (length > screen_block_size - reader.fill) {
        return plat::file_seek(reader.file, static_cast<long>(reader.position)) ? read_result::skipped
                                                                                : read_result::short_file;
    }
    u8* picture = screen_block + reader.fill;
    if (!read_exactly(reader.file, picture, length)) return read_result::short_file;
    if (!prepare_picture(picture, length)) return read_result::skipped;
    reader.fill += length;
    return read_result::loaded;
}

i32 load_series(const char* name, i32 first, i32 count, bool with_background) {
    empty_draw_lists();
    menu_background_bytes = 0;
    const plat::file_handle opened = open_data_file(name);
    if (opened < 0) return fail_not_found(opened, name);
    scoped_file file(opened);
    series_reader reader{file.handle, data_file_length(file.handle), 0, 0};
    screen_block_fill = 0;
    if (screen_block == nullptr) return fail_data("Not enough memory for the game data");
    if (with_background) {
        if (read_series_picture(reader) == read_result::short_file) return fail_bad_file(name);
        screen_block_fill = menu_background_bytes = reader.fill;
        if (const rle_sprite16* background = menu_background())
            queue_image(background, nullptr, 0, 0, 0, 0, screen_width - 1, screen_height - 1);
    }
    for (i32 index = first; index < first + count; ++index) {
        const u32 at = reader.fill;
        const read_result result = read_series_picture(reader);
        if (result == read_result::short_file) return fail_bad_file(name);
        image_table[index].offset = result == read_result::loaded ? at : image_offset_none;
        screen_block_fill = reader.fill;
    }
    return 1;
}

}  // namespace

i32 reserve_screen_block() {
    const i32 handle = reserve_startup_block(screen_block_size);
    if (handle < 0) return 0;
    screen_block = pool_address(handle);
    screen_block_fill = 0;
    return 1;
}

void forget_screen_block() {
    screen_block = nullptr;
    screen_block_fill = 0;
    menu_background_bytes = 0;
}

i32 load_interf_res() {
    empty_draw_lists();
    menu_background_bytes = 0;
    const plat::file_handle opened = open_data_file(interf_name);
    if (opened < 0) return fail_not_found(opened, interf_name);
    scoped_file file(opened);
    // What was kept from the pictures read before may stand for other bytes now.
    forget_kept_pictures();
    u32 length = 0;
    screen_block_fill = 0;
    if (!read_u32(file.handle, &length) || !read_exactly(file.handle, image_table, sizeof image_table))
        return fail_bad_file(interf_name);
    if (screen_block == nullptr) return fail_data("Not enough memory for the game data");
    // The set must fit in the block; the game screen cannot do without it.
    if (length > screen_block_size) return fail_bad_file(interf_name);
    if (!read_exactly(file.handle, screen_block, length)) return fail_bad_file(interf_name);
    screen_block_fill = length;
    const rle_sprite* arrow = static_cast<const rle_sprite*>(interface_picture(arrow_image));
    arrow_width = arrow ? arrow->width : 0;
    return 1;
}

i32 load_menu_screen() { return load_series(menu_name, menu_image_first, menu_picture_count, true); }

i32 load_newhero_res() { return load_series(newhero_name, newhero_image_first, newhero_picture_count, false); }

i32 load_save_res() { return load_series(save_name, save_image_first, save_picture_count, false); }

const rle_sprite16* menu_background() {
    if (screen_block == nullptr || rle_sprite_length(screen_block, menu_background_bytes) == 0) return nullptr;
    return reinterpret_cast<const rle_sprite16*>(screen_block);
}

namespace {

// The bytes from `buffer` to the end of the pool block it lies in, or to the
// end of the pool when it lies above the blocks in use; 0 outside the pool.
u32 pool_room_at(const u8* buffer) {
    if (pool_base == nullptr || buffer < pool_base || buffer >= pool_base + pool_size) return 0;
    const u32 at = static_cast<u32>(buffer - pool_base);
    for (const pool_block& block : pool_blocks)
        if (block.size != 0 && at >= block.address && at - block.address < block.size)
            return block.address + block.size - at;
    return pool_size - at;
}

}  // namespace

i32 load_picture(u8* buffer, u32 capacity, const char* name) {
    char path[300];
    std::snprintf(path, sizeof path, "PICS\\%s", name);
    scoped_file file(open_data_file(path));
    if (file.handle == plat::file_not_regular) return fail_bad_file(path);
    if (file.handle < 0 || buffer == nullptr) return 0;
    u32 length = 0;
    if (!read_u32(file.handle, &length)) return fail_bad_file(path);
    if (length > capacity) return 0;
    if (!read_exactly(file.handle, buffer, length)) return fail_bad_file(path);
    return prepare_picture(buffer, length) ? 1 : 0;
}

i32 load_picture(u8* buffer, const char* name) { return load_picture(buffer, pool_room_at(buffer), name); }

u32 interface_picture_length(i32 index) {
    if (index < 0 || index >= image_count || screen_block == nullptr) return 0;
    const u32 offset = image_table[index].offset;
    return offset < screen_block_fill ? rle_sprite_length(screen_block + offset, screen_block_fill - offset) : 0;
}

const void* interface_picture(i32 index) {
    return interface_picture_length(index) != 0 ? screen_block + image_table[index].offset : nullptr;
}

const palette16* interface_palette(i32 index) {
    if (index < 0 || index >= image_count || palette_block == nullptr) return nullptr;
    return &palette_block[palette_slot(image_table[index].palette_offset)];
}

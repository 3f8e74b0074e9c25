// OBJECTS.RES (given as its changes to an archive of 32 sets, whose headers
// take 180 KB): the directory and the sprite-set headers read at start-up,
// then the frame data of a few sets loaded on request, and the pool making
// room by dropping them again.
#include "base/process.h"
#include "data/data_file.h"
#include "data/pool.h"
#include "data/sprite_cache.h"
#include "harness.h"
#include "support/objects_res_writer.h"

namespace {

// An archive of a creature set and an object set, with the 30 blank sets the
// directory needs before the object set: the base the inputs change.
const fuzz::input& some_sets() {
    static const fuzz::input file = [] {
        objects_res::objects_res_contents some;
        some[0] = {objects_res::header_bytes(objects_res::blank_creature_header()), std::vector<u8>(64, 1)};
        object_sprite_set header = objects_res::blank_object_header();
        header.frame_count = 1;
        header.frames[0].picture_offset = 0;
        some[31] = {objects_res::header_bytes(header), objects_res::rle_sprite8_bytes(9, 5)};
        return objects_res::objects_res_bytes(some);
    }();
    return file;
}

std::vector<fuzz::input> objects_seeds() {
    return {fuzz::changes_of(objects_res::objects_res_bytes({}), some_sets()), fuzz::changes_of(some_sets(), some_sets())};
}

constexpr i32 requested_ids[] = {0, 1, 29, 30, 31, 32, 500, 999};

void check_loaded_sets() {
    for (const i32 id : requested_ids)
        if (const u8* set = sprite_set_address(id))
            fuzz::expect_inside(set, sprite_set_data_size(id), pool_base, pool_size, "a set outside the pool");
}

// Requests the sets and loads them; false after a fatal data error.
bool load_requested_sets() {
    for (const i32 id : requested_ids) request_sprite_set(id);
    while (sprite_queue_length > 0) {
        load_next_sprite_set();
        if (quit_requested) return false;
    }
    check_loaded_sets();
    // A location entry drops every count to 0; the pool then takes them back.
    reset_sprite_set_counts();
    pool_make_room(pool_free_bytes + 1);
    check_loaded_sets();
    return true;
}

}  // namespace

HEDRAN_FUZZ_TARGET(objects_res, objects_seeds) {
    fuzz::begin(4u << 20);
    clear_sprite_sets();
    const fuzz::file_bytes archive = fuzz::file_from_changes(data, size, some_sets());
    fuzz::use_data_file(objects_res_name, archive.data, archive.size);
    const plat::file_handle file = open_data_file(objects_res_name);
    if (file < 0) fuzz::fail("the file just written cannot be opened");
    i32 result = read_object_headers(file);
    if (result && !load_requested_sets()) result = 0;
    close_object_archive();
    clear_sprite_sets();
    fuzz::end(result);
}

// INTERF.RES: the interface image table and its pictures in the screen block.
#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "gfx/tint.h"
#include "harness.h"
#include "support/interface_res_writer.h"
#include "support/objects_res_writer.h"

namespace {

std::vector<fuzz::input> interf_seeds() {
    fixture::interf_res_contents some;
    some.pictures = {{18, 0, fixture::solid_sprite16(12, 9, 0x7FFF)},
                     {213, 1536, objects_res::rle_sprite8_bytes(7, 4)},
                     {999, 0, fixture::empty_sprite()}};
    return {fixture::interf_res_bytes({}), fixture::interf_res_bytes(some)};
}

}  // namespace

HEDRAN_FUZZ_TARGET(interf_res, interf_seeds) {
    fuzz::begin(8u << 20);
    // The palettes the file names are taken from the colour block this points at, and the check
    // below requires them to lie inside it.
    palette_block = graph_colour_block;
    fuzz::use_data_file("INTERF.RES", data, size);
    // If the screen block cannot be reserved, the file is not read and the result is 0.
    const i32 result = reserve_screen_block() && load_interf_res();
    if (result) {
        // The index runs from -1 to image_count, one past each end of the table, so lookups just
        // outside it are tried too; a null answer is skipped.
        for (i32 i = -1; i <= image_count; ++i) {
            if (const void* picture = interface_picture(i))
                fuzz::expect_inside(picture, 4, screen_block, screen_block_fill, "a picture outside the block");
            if (const palette16* palette = interface_palette(i))
                fuzz::expect_inside(palette, sizeof *palette, graph_colour_block, sizeof graph_colour_block,
                                    "a palette outside the colour block");
        }
    }
    forget_screen_block();
    fuzz::end(result);
}

// DOLL.RES: the paper-doll pictures, each a palette and an rle_sprite8.
#include "data/game_data.h"
#include "data/startup_files.h"
#include "gfx/display.h"
#include "gfx/sprite.h"
#include "harness.h"
#include "support/doll_res_writer.h"
#include "support/objects_res_writer.h"

namespace {

// An empty DOLL.RES and one with three pictures of differing shapes, the last with a filled
// palette.
std::vector<fuzz::input> doll_seeds() {
    fixture::doll_res_contents some;
    some.pictures.resize(3);
    some.pictures[0].picture = objects_res::rle_sprite8_bytes(4, 4);
    some.pictures[1].picture = objects_res::rle_sprite8_bytes(1, 9, 200);
    some.pictures[2].palette565.fill(0xF800);
    some.pictures[2].picture = objects_res::rle_sprite8_bytes(30, 2);
    return {fixture::doll_res_bytes({}), fixture::doll_res_bytes(some)};
}

}  // namespace

HEDRAN_FUZZ_TARGET(doll_res, doll_seeds) {
    // 8 MB pool for the loader.
    fuzz::begin(8u << 20);
    pixel_format = fuzz::pixel_format_for(size);
    fuzz::use_data_file("DOLL.RES", data, size);
    const i32 result = read_doll_res();
    if (result) {
        u16* surface = fuzz::scratch_surface();
        // Runs from -1 to doll_picture_count inclusive, so both lookups are also tried one step
        // outside the pictures on each side; only pairs where both are non-null are drawn.
        for (i32 n = -1; n <= doll_picture_count; ++n) {
            const palette16* palette = doll_palette(n);
            const rle_sprite8* sprite = doll_sprite(n);
            if (palette != nullptr && sprite != nullptr) draw_sprite8(surface, sprite, palette, 500, 300);
        }
    }
    // Archives are released before end, the order the harness asks of every target.
    close_run_archives();
    fuzz::end(result);
}

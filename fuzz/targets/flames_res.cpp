// FLAMES.RES: 74 flame frames read into the flame block, shaded into glow
// sprites when the flame option is on.
#include "data/settings.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/sprite.h"
#include "harness.h"
#include "support/flames_res_writer.h"

namespace {

std::vector<fuzz::input> flames_seeds() {
    fixture::flames_res_contents some;
    some.frames = {fixture::solid_sprite16(8, 20, 0x7FE0), fixture::empty_sprite(),
                   fixture::solid_sprite16(1, 1, 0x001F)};
    return {fixture::flames_res_bytes({}), fixture::flames_res_bytes(some)};
}

void draw_flames() {
    u16* surface = fuzz::scratch_surface();
    for (const rle_sprite* frame : flame_frames) {
        if (frame == nullptr) continue;
        // Each frame must have at least 4 bytes inside the flame block before it is drawn.
        fuzz::expect_inside(frame, 4, flame_block, flame_block_size, "a frame outside the flame block");
        if (glowing_flames) draw_glow_sprite16(surface, static_cast<const glow_sprite*>(frame), 40, 40);
        else draw_sprite16(surface, static_cast<const rle_sprite16*>(frame), 40, 40);
    }
}

}  // namespace

HEDRAN_FUZZ_TARGET(flames_res, flames_seeds) {
    fuzz::begin(4u << 20);
    pixel_format = fuzz::pixel_format_for(size);
    // The input's size also sets the flame option: glowing unless the size divides by 3.
    glowing_flames = size % 3 != 0 ? 1 : 0;
    fuzz::use_data_file("FLAMES.RES", data, size);
    // load_flames runs only if the block was reserved; either failure gives 0.
    const i32 result = reserve_flame_block() && load_flames();
    if (result) draw_flames();
    // Released whether or not the load succeeded, and before end, so the next input reserves a
    // fresh block.
    forget_flame_block();
    fuzz::end(result);
}

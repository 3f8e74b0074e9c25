// GRAPH.RES (given as its changes to zeros, as its colour block alone takes
// 128 KB): the colour block, the nine cursors, the sprite directory and the
// sprite data, read whole into a pool block.
#include "data/game_data.h"
#include "data/startup_files.h"
#include "gfx/display.h"
#include "gfx/sprite.h"
#include "harness.h"
#include "support/graph_res_writer.h"
#include "support/objects_res_writer.h"

namespace {

std::vector<fuzz::input> graph_seeds() {
    fixture::graph_res_contents some;
    some.cursors = {fixture::solid_sprite16(10, 12, 0x7C00), fixture::empty_sprite()};
    some.sprites = {{0, objects_res::rle_sprite8_bytes(3, 2)}, {512, objects_res::rle_sprite8_bytes(8, 1, 9)}};
    return {fuzz::changes_of(fixture::graph_res_bytes({})), fuzz::changes_of(fixture::graph_res_bytes(some))};
}

void draw_graph_pictures() {
    u16* surface = fuzz::scratch_surface();
    for (const rle_sprite16* cursor : cursor_images)
        if (cursor != nullptr) draw_sprite16(surface, cursor, 1020, 760);
    for (i32 i = 0; i < graph_sprite_count; ++i)
        if (const rle_sprite8* sprite = graph_sprite(i)) draw_sprite8(surface, sprite, graph_colour_block, 3, 3);
}

}  // namespace

HEDRAN_FUZZ_TARGET(graph_res, graph_seeds) {
    fuzz::begin(8u << 20);
    pixel_format = fuzz::pixel_format_for(size);
    const fuzz::file_bytes file = fuzz::file_from_changes(data, size);
    fuzz::use_data_file("GRAPH.RES", file.data, file.size);
    const i32 result = read_graph_res();
    if (result) draw_graph_pictures();
    close_run_archives();  // forgets the pictures that lived in the pool
    fuzz::end(result);
}

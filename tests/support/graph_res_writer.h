#pragma once
// Writes GRAPH.RES from its layout: the colour block of 256 palettes of 256
// 5:5:5 colours; nine cursors as {u32 length; rle_sprite16}; u32 L; the
// sprite directory of 1000 {offset into the sprite data, palette offset};
// L bytes of rle_sprite8 sprite data.
#include <string>
#include <vector>

#include "support/fixture_bytes.h"

namespace fixture {

struct graph_sprite_entry {
    u32 palette_offset;  // a multiple of 512
    bytes picture;       // an rle_sprite8
};

struct graph_res_contents {
    std::vector<u16> colours = std::vector<u16>(65536, 0);  // palette p, colour i at [256 p + i]
    std::vector<bytes> cursors;             // cursors not given are the empty picture
    std::vector<graph_sprite_entry> sprites;  // directory entries 0, 1, ...; the rest name offset 0
};

bytes graph_res_bytes(const graph_res_contents& contents);
bool write_graph_res(const std::string& folder, const graph_res_contents& contents);

}  // namespace fixture

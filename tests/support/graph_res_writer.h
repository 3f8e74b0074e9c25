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
    // Directory entries 0, 1, ...; an entry with no picture bytes names no
    // picture (offset 0xFFFFFFFF); entries beyond the vector name offset 0.
    std::vector<graph_sprite_entry> sprites;
};

// Puts a picture at directory entry `number`, growing the list with empty
// entries as needed.
void set_graph_sprite(graph_res_contents& contents, int number, u32 palette_offset, bytes picture);
// Copies 256 colours into palette `number` of the colour block.
void set_graph_palette(graph_res_contents& contents, int number, const u16* colours);

bytes graph_res_bytes(const graph_res_contents& contents);
bool write_graph_res(const std::string& folder, const graph_res_contents& contents);

}  // namespace fixture

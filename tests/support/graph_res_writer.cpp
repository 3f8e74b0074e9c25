/*
 * Serialises a graph_res_contents into the GRAPH.RES layout in one pass: the whole colour block,
 * nine length-prefixed cursors, then the sprite data's length, the 8000-byte directory and the
 * sprite data. The directory is filled while the data grows, so each offset is the data's size
 * just before its picture is appended. The set_ helpers edit the contents beforehand and ignore
 * numbers out of range.
 */
#include "support/graph_res_writer.h"

#include <algorithm>

namespace fixture {

bytes graph_res_bytes(const graph_res_contents& contents) {
    bytes out;
    // Colours past the vector's size are written as 0, so a short colour vector still yields the
    // full 65536-entry block.
    for (std::size_t i = 0; i < 65536; ++i) put_u16(out, i < contents.colours.size() ? contents.colours[i] : 0);
    for (std::size_t i = 0; i < 9; ++i) {
        const bytes picture = i < contents.cursors.size() ? contents.cursors[i] : empty_sprite();
        put_u32(out, static_cast<u32>(picture.size()));
        append(out, picture);
    }
    bytes directory(8000, 0), data;
    for (std::size_t i = 0; i < contents.sprites.size() && i < 1000; ++i) {
        const bool none = contents.sprites[i].picture.empty();
        // An empty picture appends no bytes, so the next entry's offset equals this one's would-be
        // offset; entries past the vector stay zero from the directory's initial fill.
        set_u32(directory, i * 8, none ? 0xFFFFFFFFu : static_cast<u32>(data.size()));
        set_u32(directory, i * 8 + 4, contents.sprites[i].palette_offset);
        append(data, contents.sprites[i].picture);
    }
    put_u32(out, static_cast<u32>(data.size()));
    append(out, directory);
    append(out, data);
    return out;
}

void set_graph_sprite(graph_res_contents& contents, int number, u32 palette_offset, bytes picture) {
    if (number < 0 || number >= 1000) return;
    // Growing by resize leaves the new entries with no picture, which the writer marks as naming
    // none.
    if (contents.sprites.size() <= static_cast<std::size_t>(number)) contents.sprites.resize(number + 1);
    contents.sprites[number] = {palette_offset, std::move(picture)};
}

void set_graph_palette(graph_res_contents& contents, int number, const u16* colours) {
    if (number < 0 || number >= 256) return;
    std::copy(colours, colours + 256, contents.colours.begin() + 256 * number);
}

bool write_graph_res(const std::string& folder, const graph_res_contents& contents) {
    return write_file(folder, "GRAPH.RES", graph_res_bytes(contents));
}

}  // namespace fixture

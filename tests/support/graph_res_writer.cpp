#include "support/graph_res_writer.h"

namespace fixture {

bytes graph_res_bytes(const graph_res_contents& contents) {
    bytes out;
    for (std::size_t i = 0; i < 65536; ++i) put_u16(out, i < contents.colours.size() ? contents.colours[i] : 0);
    for (std::size_t i = 0; i < 9; ++i) {
        const bytes picture = i < contents.cursors.size() ? contents.cursors[i] : empty_sprite();
        put_u32(out, static_cast<u32>(picture.size()));
        append(out, picture);
    }
    bytes directory(8000, 0), data;
    for (std::size_t i = 0; i < contents.sprites.size() && i < 1000; ++i) {
        set_u32(directory, i * 8, static_cast<u32>(data.size()));
        set_u32(directory, i * 8 + 4, contents.sprites[i].palette_offset);
        append(data, contents.sprites[i].picture);
    }
    put_u32(out, static_cast<u32>(data.size()));
    append(out, directory);
    append(out, data);
    return out;
}

bool write_graph_res(const std::string& folder, const graph_res_contents& contents) {
    return write_file(folder, "GRAPH.RES", graph_res_bytes(contents));
}

}  // namespace fixture

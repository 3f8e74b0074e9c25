#include "support/heroes_res_writer.h"

namespace fixture {

bytes heroes_res_bytes(const heroes_res_contents& contents) {
    bytes out = contents.animation_table;
    out.resize(heroes_header_size, 0);
    u32 at = static_cast<u32>(heroes_header_size);
    const std::size_t count = contents.frames.size() < 1450 ? contents.frames.size() : 1450;
    for (std::size_t i = 0; i < count; ++i) {
        set_u32(out, heroes_offsets_at + 4 * i, at);
        at += static_cast<u32>(contents.frames[i].size());
    }
    if (count > 0 && count < 1450) set_u32(out, heroes_offsets_at + 4 * count, at);
    for (std::size_t i = 0; i < count; ++i) append(out, contents.frames[i]);
    return out;
}

bool write_heroes_res(const std::string& folder, const heroes_res_contents& contents) {
    return write_file(folder, "HEROES.RES", heroes_res_bytes(contents));
}

}  // namespace fixture

#include "support/doll_res_writer.h"

namespace fixture {

bytes doll_res_bytes(const doll_res_contents& contents) {
    bytes offsets(4000, 0xFF), data;
    for (std::size_t i = 0; i < contents.pictures.size() && i < 1000; ++i) {
        set_u32(offsets, i * 4, static_cast<u32>(data.size()));
        for (const u16 colour : contents.pictures[i].palette565) put_u16(data, colour);
        append(data, contents.pictures[i].picture);
    }
    bytes out;
    put_u32(out, static_cast<u32>(data.size()));
    append(out, offsets);
    append(out, data);
    return out;
}

bool write_doll_res(const std::string& folder, const doll_res_contents& contents) {
    return write_file(folder, "DOLL.RES", doll_res_bytes(contents));
}

}  // namespace fixture

/*
 * Builds DOLL.RES images: a table of 1000 four-byte offsets, filled with 0xFF bytes so that unused
 * entries read as -1 and end the list, then the pictures' data, with the whole preceded by the
 * data's length.
 */
#include "support/doll_res_writer.h"

namespace fixture {
namespace {

// Appends the entry at an even offset; returns that offset.
u32 put_entry(bytes& data, const doll_picture_entry& entry) {
    // Pads with one zero byte so that each entry starts at an even offset. Offsets count from the
    // start of the data, not of the file.
    if (data.size() % 2) data.push_back(0);
    const u32 at = static_cast<u32>(data.size());
    for (const u16 colour : entry.palette565) put_u16(data, colour);
    append(data, entry.picture);
    return at;
}

bytes file_of(const bytes& offsets, const bytes& data) {
    bytes out;
    put_u32(out, static_cast<u32>(data.size()));
    append(out, offsets);
    append(out, data);
    return out;
}

}  // namespace

bytes doll_res_bytes(const doll_res_contents& contents) {
    // Pictures beyond the first 1000 are dropped.
    bytes offsets(4000, 0xFF), data;
    for (std::size_t i = 0; i < contents.pictures.size() && i < 1000; ++i)
        set_u32(offsets, i * 4, put_entry(data, contents.pictures[i]));
    return file_of(offsets, data);
}

bytes doll_pictures_bytes(const std::map<int, doll_picture_entry>& pictures) {
    bytes offsets(4000, 0xFF), data;
    if (pictures.empty()) return file_of(offsets, data);
    // One blank entry is stored first, at offset 0, and shared by every missing number below the
    // highest chosen one; numbers above it stay -1. For pictures {2, 5}, entries 0, 1, 3 and 4 all
    // point at offset 0.
    const u32 blank = put_entry(data, {{}, empty_sprite()});
    for (int n = 0; n <= pictures.rbegin()->first && n < 1000; ++n) {
        const auto found = pictures.find(n);
        set_u32(offsets, static_cast<std::size_t>(n) * 4, found == pictures.end() ? blank : put_entry(data, found->second));
    }
    return file_of(offsets, data);
}

bool write_doll_res(const std::string& folder, const doll_res_contents& contents) {
    return write_file(folder, "DOLL.RES", doll_res_bytes(contents));
}

bool write_doll_pictures(const std::string& folder, const std::map<int, doll_picture_entry>& pictures) {
    return write_file(folder, "DOLL.RES", doll_pictures_bytes(pictures));
}

}  // namespace fixture

/*
 * Little-endian byte writers, a builder for a solid rle_sprite16 and a file writer, shared by the
 * fixture data writers.
 */
#include "support/fixture_bytes.h"

#include <filesystem>
#include <fstream>

namespace fixture {

void put_u16(bytes& out, u16 value) {
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}

void put_u32(bytes& out, u32 value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(value >> (8 * i)));
}

// Overwrites four bytes in place, so at + 3 must lie within out.
void set_u32(bytes& out, std::size_t at, u32 value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<u8>(value >> (8 * i));
}

void append(bytes& out, const bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Each row is a series of runs of at most 127 opaque pixels, each a count byte followed by its
// colours, and the row ends with a 0 byte. All rows are the same, so every per-row length in the
// header is equal. Width 200 gives runs of 127 and 73, and a row of 1 + 254 + 1 + 146 + 1 = 403
// bytes.
bytes solid_sprite16(u16 width, u16 height, u16 colour) {
    bytes row;
    for (u32 left = width; left > 0;) {
        const u32 run = left > 127 ? 127 : left;
        row.push_back(static_cast<u8>(run));
        for (u32 i = 0; i < run; ++i) put_u16(row, colour);
        left -= run;
    }
    row.push_back(0);
    bytes out;
    put_u16(out, width);
    put_u16(out, height);
    for (u16 r = 0; r < height; ++r) put_u16(out, static_cast<u16>(row.size()));
    for (u16 r = 0; r < height; ++r) append(out, row);
    return out;
}

bytes empty_sprite() { return {1, 0, 1, 0, 1, 0, 0}; }

// Backslashes become slashes so that game paths make folders. A failure to create the folders is
// not checked here; it shows up as a failed open, which returns false.
bool write_file(const std::string& folder, const std::string& name, const bytes& content) {
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

}  // namespace fixture

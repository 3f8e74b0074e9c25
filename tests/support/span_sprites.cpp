/*
 * Turns rows of characters into run-length row code streams and hands them to picture_builder. A
 * transparent run is one byte, 0x80 | length. An opaque run is its length followed by its pixel
 * bytes, with no pixel bytes for a mask. Each row ends in 0.
 */
#include "support/span_sprites.h"

#include <algorithm>
#include <cstring>

#include "support/picture_builder.h"

namespace span_sprites {

namespace {

// One row's code stream; pixel bytes follow literals unless `no_pixels`.
std::vector<u8> encode_row(const std::string& row, bool no_pixels) {
    std::vector<u8> out;
    size_t i = 0;
    while (i < row.size()) {
        size_t j = i;
        const bool opaque = row[i] != '.';
        while (j < row.size() && (row[j] != '.') == opaque && j - i < 127) ++j;
        const u8 n = static_cast<u8>(j - i);
        if (!opaque) {
            out.push_back(static_cast<u8>(0x80 | n));
        } else {
            out.push_back(n);
            if (!no_pixels)
                for (size_t k = i; k < j; ++k) out.push_back(static_cast<u8>(row[k]));
        }
        i = j;
    }
    // The 0 terminator closes the row's stream.
    out.push_back(0);
    return out;
}

std::vector<u8> encode(const rows& pixels, int width, bool no_pixels) {
    // A width of 0 means the longest row: rows "ab" and "...c" give 4.
    if (width == 0)
        for (const auto& r : pixels) width = std::max<int>(width, static_cast<int>(r.size()));
    std::vector<std::vector<u8>> streams;
    for (const auto& r : pixels) streams.push_back(encode_row(r, no_pixels));
    return from_codes(width, streams);
}

}  // namespace

std::vector<u8> sprite8(const rows& pixels, int width) { return encode(pixels, width, false); }
std::vector<u8> mask(const rows& pixels, int width) { return encode(pixels, width, true); }

std::vector<u8> from_codes(int width, const std::vector<std::vector<u8>>& streams) {
    return picture_builder::from_codes(width, streams);
}

}  // namespace span_sprites

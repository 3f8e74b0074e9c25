#include "support/span_sprites.h"

#include <gtest/gtest.h>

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
    out.push_back(0);
    return out;
}

std::vector<u8> encode(const rows& pixels, int width, bool no_pixels) {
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

decoded16 decode16(const u8* sprite) {
    decoded16 d;
    u16 w, h;
    std::memcpy(&w, sprite, 2);
    std::memcpy(&h, sprite + 2, 2);
    d.width = w;
    d.height = h;
    d.pixels.assign(static_cast<size_t>(w) * h, -1);
    const u8* p = sprite + 4 + 2 * h;
    for (int y = 0; y < h; ++y) {
        u16 row_bytes;
        std::memcpy(&row_bytes, sprite + 4 + 2 * y, 2);
        const u8* start = p;
        int x = 0;
        for (;;) {
            const u8 k = *p++;
            if (k == 0) break;
            EXPECT_NE(k, 0x80) << "row " << y << ": a skip of nothing";
            if (k & 0x80) {
                x += k & 0x7F;
                continue;
            }
            for (int i = 0; i < k; ++i, p += 2) {
                u16 c;
                std::memcpy(&c, p, 2);
                EXPECT_LT(x, w) << "row " << y << " runs past the width";
                if (x < w) d.pixels[y * w + x] = c;
                ++x;
            }
        }
        EXPECT_EQ(p - start, row_bytes) << "row " << y;
    }
    return d;
}

}  // namespace span_sprites

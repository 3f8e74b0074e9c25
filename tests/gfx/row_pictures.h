#pragma once
// Reading back the row pictures the program keeps: the pixels a picture
// holds, with its layout checked on the way (rows where their offsets say,
// segments left to right within the width and more than the bridge apart,
// masks set on exactly the opaque pixels, gaps holding colour 0).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/row_picture.h"
#include "support/picture_builder.h"

namespace row_pictures {

namespace pb = picture_builder;

inline pb::grid decode(const u8* bytes) {
    const i32 width = load_u16(bytes), height = load_u16(bytes + 2);
    pb::grid g(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width), pb::clear));
    u32 previous_end = 4 + 4 * static_cast<u32>(height);
    for (i32 r = 0; r < height; ++r) {
        u32 offset;
        std::memcpy(&offset, bytes + 4 + 4 * r, 4);
        EXPECT_EQ(offset, previous_end) << "row " << r << " follows the one before";
        const u8* p = bytes + offset;
        const i32 segments = load_u16(p);
        p += 2;
        i32 column = -row_picture_bridge - 2;  // the last pixel of the segment before
        for (i32 k = 0; k < segments; ++k) {
            const i32 first = load_u16(p), count = load_u16(p + 2), masked = load_u16(p + 4);
            EXPECT_GT(first - column - 1, row_picture_bridge) << "row " << r << ", segment " << k << ": a gap it bridges";
            EXPECT_GT(count, 0) << "row " << r;
            EXPECT_LE(first + count, width) << "row " << r << ", segment " << k;
            EXPECT_TRUE(masked == 0 || masked == 1) << "row " << r;
            const u8* colours = p + 6;
            const u8* mask = colours + 2 * count;
            bool gap = false;
            i32 gap_length = 0;
            for (i32 i = 0; i < count && first + i < width; ++i) {
                const bool shown = masked == 0 || load_u16(mask + 2 * i) == 0xFFFF;
                if (masked != 0) {
                    EXPECT_TRUE(load_u16(mask + 2 * i) == 0xFFFF || load_u16(mask + 2 * i) == 0);
                }
                if (shown)
                    g[r][first + i] = load_u16(colours + 2 * i);
                else
                    EXPECT_EQ(load_u16(colours + 2 * i), 0) << "row " << r << ": a gap holds colour 0";
                gap = gap || !shown;
                gap_length = shown ? 0 : gap_length + 1;
                EXPECT_LE(gap_length, row_picture_bridge) << "row " << r << ": a gap too long to bridge";
            }
            if (masked != 0) {
                EXPECT_TRUE(gap) << "row " << r << ", segment " << k << ": masked without a gap";
                EXPECT_EQ(load_u16(mask), 0xFFFF) << "row " << r << ": a segment starts opaque";
                EXPECT_EQ(load_u16(mask + 2 * (count - 1)), 0xFFFF) << "row " << r << ": and ends opaque";
            }
            p = colours + 2 * count * (masked != 0 ? 2 : 1);
            column = first + count - 1;
        }
        previous_end = static_cast<u32>(p - bytes);
    }
    return g;
}

// Builds the grid (every row as wide as the first) into a buffer of exactly
// `room` bytes; empty when it does not fit.
inline std::vector<u8> build(const pb::grid& g, u32 room = 1u << 20) {
    std::vector<u8> buffer(room);
    const i32 width = g.empty() ? 0 : static_cast<i32>(g[0].size());
    const u32 length = build_row_picture(buffer.data(), room, width, static_cast<i32>(g.size()),
                                         [&](i32 r, u16* colours, u8* opaque) {
                                             for (i32 c = 0; c < width; ++c) {
                                                 if (g[r][c] == pb::clear) continue;
                                                 colours[c] = static_cast<u16>(g[r][c]);
                                                 opaque[c] = 1;
                                             }
                                         });
    buffer.resize(length);
    return buffer;
}

inline const row_picture* as_row_picture(const std::vector<u8>& bytes) {
    return reinterpret_cast<const row_picture*>(bytes.data());
}

}  // namespace row_pictures

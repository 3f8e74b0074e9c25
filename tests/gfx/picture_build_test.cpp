// Pictures the program writes itself from rows of pixels, and figures cut to
// their opaque pixels: the pixels must come out as they went in, in runs the
// blitters accept, and never beyond the room given.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/picture.h"
#include "support/picture_builder.h"

namespace {

namespace pb = picture_builder;

// Builds the grid (every row as wide as the first) into a buffer of `room`
// bytes; an empty result when it does not fit.
std::vector<u8> build(const pb::grid& g, u32 room) {
    std::vector<u8> buffer(room);
    const i32 width = static_cast<i32>(g[0].size());
    const u32 length = build_sprite16(buffer.data(), room, width, static_cast<i32>(g.size()),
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

pb::grid row_of(i32 width, bool (*shown)(i32 x)) {
    pb::grid g(1, std::vector<int>(static_cast<size_t>(width), pb::clear));
    for (i32 x = 0; x < width; ++x)
        if (shown(x)) g[0][x] = (x * 37 + 11) & 0xFFFF;
    return g;
}

struct row_case {
    const char* name;
    i32 width;
    bool (*shown)(i32 x);
    i32 literal_codes;  // how many literal runs the row takes
};

// The codes of a built picture's first row: literal runs counted, the
// longest run, and whether a skip ends the row.
struct row_codes {
    i32 literals = 0;
    i32 longest = 0;
    bool skip_at_end = false;
};

row_codes codes_of(const std::vector<u8>& picture) {
    row_codes out;
    const u8* p = picture.data() + 4 + 2 * load_u16(picture.data() + 2);
    for (u8 code = *p++; code != 0; code = *p++) {
        out.skip_at_end = (code & rle_skip_bit) != 0;
        if (out.skip_at_end) continue;
        ++out.literals;
        out.longest = std::max<i32>(out.longest, code);
        p += 2 * code;
    }
    return out;
}

TEST(BuiltPictures, RowsKeepTheirPixelsInTheFewestRunsOf127AtMost) {
    const row_case cases[] = {
        {"nothing opaque", 40, [](i32) { return false; }, 0},
        {"300 opaque: runs of 127, 127 and 46", 300, [](i32) { return true; }, 3},
        {"every other pixel", 41, [](i32 x) { return x % 2 == 0; }, 21},
        {"a run, then a gap to the end", 200, [](i32 x) { return x < 90; }, 1},
        {"a gap of 200, then a run", 260, [](i32 x) { return x >= 200; }, 1},
        {"runs of ten between lone gaps", 60, [](i32 x) { return x % 11 != 10; }, 6},
    };
    for (const row_case& c : cases) {
        const pb::grid g = row_of(c.width, c.shown);
        const std::vector<u8> picture = build(g, 4096);
        ASSERT_FALSE(picture.empty()) << c.name;
        EXPECT_EQ(pb::decode(picture.data(), 2), g) << c.name;
        const row_codes codes = codes_of(picture);
        EXPECT_EQ(codes.literals, c.literal_codes) << c.name;
        EXPECT_LE(codes.longest, 127) << c.name;
        EXPECT_FALSE(codes.skip_at_end) << c.name << ": the row ends at its last opaque pixel";
    }
}

TEST(BuiltPictures, NeverWriteBeyondTheRoomTheyAreGiven) {
    // The longest rows there are: lone pixels between lone gaps, and runs of
    // 127 and more, over the widest picture built.
    pb::grid worst(6, std::vector<int>(built_row_max, pb::clear));
    for (i32 y = 0; y < 6; ++y)
        for (i32 x = 0; x < built_row_max; ++x)
            if (y % 2 == 0 ? x % 2 == 0 : true) worst[y][x] = x + y;
    const u32 needed = static_cast<u32>(build(worst, 1u << 16).size());
    ASSERT_GT(needed, 0u);
    // Each buffer is exactly `room` bytes: a write past it is caught.
    for (u32 room = needed / 2; room < needed + 64; ++room) {
        const std::vector<u8> picture = build(worst, room);
        if (picture.empty()) continue;
        EXPECT_EQ(pb::decode(picture.data(), 2), worst) << "room " << room;
    }
    pb::grid too_wide(1, std::vector<int>(built_row_max + 1, 5));
    EXPECT_TRUE(build(too_wide, 1u << 16).empty()) << "wider than a built row";
}

TEST(BuiltPictures, ATrimmedPictureIsItsOpaqueBoxAtItsPlace) {
    // A 256-wide figure frame whose pixels lie from column 30 and row 5.
    pb::grid frame(40, std::vector<int>(256, pb::clear));
    for (i32 y = 5; y < 32; ++y)
        for (i32 x = 30 + y % 3; x < 170 - y; ++x)
            if ((x + y) % 9 != 0) frame[y][x] = (x * 7 + y * 131) & 0xFFFF;
    frame[20][30] = 1;
    const std::vector<u8> composed = pb::encode(frame, 2, 50);
    std::vector<u8> trimmed(1 << 16);
    i32 left = -1, top = -1;
    const u32 length = trim_sprite16(trimmed.data(), static_cast<u32>(trimmed.size()),
                                     reinterpret_cast<const rle_sprite16*>(composed.data()), &left, &top);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(left, 30);
    EXPECT_EQ(top, 5);
    const pb::grid box = pb::decode(trimmed.data(), 2);
    ASSERT_EQ(box.size(), 27u);
    ASSERT_EQ(box[0].size(), 165u - 30u);
    for (i32 y = 0; y < 40; ++y)
        for (i32 x = 0; x < 256; ++x) {
            const bool inside = y >= 5 && y < 32 && x >= 30 && x < 165;
            ASSERT_EQ(inside ? box[y - 5][x - 30] : pb::clear, frame[y][x]) << "at " << x << ", " << y;
        }

    const std::vector<u8> empty = pb::encode(pb::grid(10, std::vector<int>(256, pb::clear)), 2);
    ASSERT_GT(trim_sprite16(trimmed.data(), static_cast<u32>(trimmed.size()),
                            reinterpret_cast<const rle_sprite16*>(empty.data()), &left, &top),
              0u);
    EXPECT_EQ(load_u16(trimmed.data()), 0) << "nothing opaque: 0 x 0";
    EXPECT_EQ(load_u16(trimmed.data() + 2), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
}

}  // namespace

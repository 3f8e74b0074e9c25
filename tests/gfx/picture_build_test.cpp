// Pictures the program lays out itself to keep: the pixels must come out as
// they went in, in segments that bridge short gaps and no long ones, and
// never beyond the room given; a figure cut to its opaque pixels stays where
// it was.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/row_picture.h"
#include "row_pictures.h"
#include "support/picture_builder.h"

namespace {

namespace pb = picture_builder;
namespace rp = row_pictures;

// Builds a one-row grid. Each shown column gets the value (x * 37 + 11) & 0xFFFF, so x = 0 gives
// 11 and x = 1 gives 48. Because every column holds its own value, a decode that moved or swapped
// pixels would not compare equal.
pb::grid row_of(i32 width, bool (*shown)(i32 x)) {
    pb::grid g(1, std::vector<int>(static_cast<size_t>(width), pb::clear));
    for (i32 x = 0; x < width; ++x)
        if (shown(x)) g[0][x] = (x * 37 + 11) & 0xFFFF;
    return g;
}

struct segment_shape {
    i32 first, count;
    bool masked;
};

// Walks the built bytes by hand. It skips a 4-byte header plus 4 bytes for each unit of the 16-bit
// value at offset 2, then reads one segment count and that many segments. Each segment is a 6-byte
// head (first column, pixel count, masked flag) followed by 2 bytes per pixel, or 4 when masked.
// An unmasked run of 10 therefore advances 26 bytes and a masked one 46. Only one run of segments
// is read, which is enough for the one-row grids of row_of.
std::vector<segment_shape> segments_of(const std::vector<u8>& picture) {
    const u8* p = picture.data() + 4 + 4 * load_u16(picture.data() + 2);
    std::vector<segment_shape> out;
    const i32 segments = load_u16(p);
    p += 2;
    for (i32 k = 0; k < segments; ++k) {
        const i32 count = load_u16(p + 2);
        const bool masked = load_u16(p + 4) != 0;
        out.push_back({load_u16(p), count, masked});
        p += 6 + 2 * count * (masked ? 2 : 1);
    }
    return out;
}

// Equality and PrintTo let EXPECT_EQ compare vectors of segment_shape and print them readably when
// they differ.
bool operator==(const segment_shape& a, const segment_shape& b) {
    return a.first == b.first && a.count == b.count && a.masked == b.masked;
}

void PrintTo(const segment_shape& s, std::ostream* os) {
    *os << "{" << s.first << ", " << s.count << (s.masked ? ", masked}" : "}");
}

TEST(BuiltPictures, RowsKeepTheirPixelsInSegmentsThatBridgeOnlyShortGaps) {
    static_assert(row_picture_bridge == 16, "the cases below are drawn for gaps of 16");
    struct row_case {
        const char* name;
        i32 width;
        bool (*shown)(i32 x);
        std::vector<segment_shape> segments;
    };
    // In the foliage case, every fifth column of the first 50 is clear, so column 0 is clear and
    // the segment starts at 1 with 49 pixels. Its one-pixel holes are bridged, which makes it
    // masked. The gap of 50 before the trunk is not bridged, so the ten solid trunk pixels form
    // their own unmasked segment.
    const row_case cases[] = {
        {"nothing opaque", 40, [](i32) { return false; }, {}},
        {"300 opaque: one segment", 300, [](i32) { return true; }, {{0, 300, false}}},
        {"every other pixel: one masked segment", 41, [](i32 x) { return x % 2 == 0; }, {{0, 41, true}}},
        {"a run, then a gap to the end", 200, [](i32 x) { return x < 90; }, {{0, 90, false}}},
        {"a gap of 200, then a run", 260, [](i32 x) { return x >= 200; }, {{200, 60, false}}},
        {"a gap of 16 is bridged", 40, [](i32 x) { return x < 10 || x >= 26; }, {{0, 40, true}}},
        {"a gap of 17 is not", 40, [](i32 x) { return x < 10 || x >= 27; }, {{0, 10, false}, {27, 13, false}}},
        {"foliage, then a long gap and a trunk", 120,
         [](i32 x) { return (x < 50 && x % 5 != 0) || (x >= 100 && x < 110); },
         {{1, 49, true}, {100, 10, false}}},
    };
    // For each case, the build must succeed, decode back to the very grid, and lay the row out in
    // exactly the expected segments.
    for (const row_case& c : cases) {
        const pb::grid g = row_of(c.width, c.shown);
        const std::vector<u8> picture = rp::build(g);
        ASSERT_FALSE(picture.empty()) << c.name;
        EXPECT_EQ(rp::decode(picture.data()), g) << c.name;
        EXPECT_EQ(segments_of(picture), c.segments) << c.name;
    }
}

TEST(BuiltPictures, NeverWriteBeyondTheRoomTheyAreGiven) {
    // The longest rows there are: lone pixels between lone gaps (masked
    // throughout), lone pixels between gaps too long to bridge, and solid
    // rows, over the widest picture built.
    pb::grid worst(6, std::vector<int>(built_row_max, pb::clear));
    // Rows 0 and 3 light every other pixel. Rows 1 and 4 light every 18th pixel, leaving gaps of
    // 17 that are too long to bridge, so every pixel becomes its own segment. Rows 2 and 5 are
    // solid.
    for (i32 y = 0; y < 6; ++y)
        for (i32 x = 0; x < built_row_max; ++x)
            if (y % 3 == 0 ? x % 2 == 0 : y % 3 == 1 ? x % 18 == 0 : true) worst[y][x] = x + y;
    // The size of an unlimited build is the exact room this grid needs.
    const u32 needed = static_cast<u32>(rp::build(worst).size());
    ASSERT_GT(needed, 0u);
    // Each buffer is exactly `room` bytes: a write past it is caught.
    for (u32 room = 0; room < needed + 64; room += room < 40 || room > needed - 40 ? 1 : 97) {
        const std::vector<u8> picture = rp::build(worst, room);
        // A limited build must fail exactly when room is below needed, and any build that fits
        // must decode unchanged.
        EXPECT_EQ(!picture.empty(), room >= needed) << "room " << room;
        if (!picture.empty()) {
            EXPECT_EQ(rp::decode(picture.data()), worst) << "room " << room;
        }
    }
    // A row one pixel wider than built_row_max must be refused even with unlimited room.
    pb::grid too_wide(1, std::vector<int>(built_row_max + 1, 5));
    EXPECT_TRUE(rp::build(too_wide).empty()) << "wider than a built row";
}

TEST(BuiltPictures, ATrimmedPictureIsItsOpaqueBoxAtItsPlace) {
    // A 256-wide figure frame whose pixels lie from column 30 and row 5.
    pb::grid frame(40, std::vector<int>(256, pb::clear));
    // Rows 5 to 31 run from column 30 + y % 3 to 169 - y, so the widest row (y = 5) ends at 164
    // and the opaque box spans columns 30 to 164. Setting [20][30] makes column 30 opaque even on
    // a row that starts at 32.
    for (i32 y = 5; y < 32; ++y)
        for (i32 x = 30 + y % 3; x < 170 - y; ++x)
            if ((x + y) % 9 != 0) frame[y][x] = (x * 7 + y * 131) & 0xFFFF;
    frame[20][30] = 1;
    const std::vector<u8> composed = pb::encode(frame, 2, 50);
    std::vector<u8> trimmed(1 << 16);
    // Both start at -1 so the test can tell that trim_to_row_picture wrote them.
    i32 left = -1, top = -1;
    const u32 length = trim_to_row_picture(trimmed.data(), static_cast<u32>(trimmed.size()),
                                           reinterpret_cast<const rle_sprite16*>(composed.data()), &left, &top);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(left, 30);
    EXPECT_EQ(top, 5);
    const pb::grid box = rp::decode(trimmed.data());
    ASSERT_EQ(box.size(), 27u);
    ASSERT_EQ(box[0].size(), 165u - 30u);
    // Every frame pixel is checked: inside the box it must equal the trimmed picture at its
    // offset, and outside it must be clear.
    for (i32 y = 0; y < 40; ++y)
        for (i32 x = 0; x < 256; ++x) {
            const bool inside = y >= 5 && y < 32 && x >= 30 && x < 165;
            ASSERT_EQ(inside ? box[y - 5][x - 30] : pb::clear, frame[y][x]) << "at " << x << ", " << y;
        }

    // An all-clear frame still trims successfully, to a 0 x 0 picture placed at 0, 0.
    const std::vector<u8> empty = pb::encode(pb::grid(10, std::vector<int>(256, pb::clear)), 2);
    ASSERT_GT(trim_to_row_picture(trimmed.data(), static_cast<u32>(trimmed.size()),
                                  reinterpret_cast<const rle_sprite16*>(empty.data()), &left, &top),
              0u);
    EXPECT_EQ(load_u16(trimmed.data()), 0) << "nothing opaque: 0 x 0";
    EXPECT_EQ(load_u16(trimmed.data() + 2), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
}

}  // namespace

// Resampling: the count tables and the re-encoded pictures.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "gfx/picture.h"
#include "gfx/sprite.h"
#include "support/picture_builder.h"

namespace {

using picture_builder::clear;
using picture_builder::grid;

// Returns the table from scale_table for one dimension, with one entry per source pixel. Each
// entry is how many output pixels that source pixel becomes: 0 drops it, 1 keeps it and 2 doubles
// it. The tests below expect the entries to add up to new_size.
std::vector<u16> counts(i32 new_size, i32 old_size) {
    std::vector<u16> c(static_cast<size_t>(old_size));
    scale_table(new_size, old_size, c.data());
    return c;
}

// Lists, in ascending order, the source indices whose count equals `count`. This is how a test
// names which columns a table drops or doubles.
std::vector<int> indices_with(const std::vector<u16>& c, int count) {
    std::vector<int> out;
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i] == count) out.push_back(static_cast<int>(i));
    return out;
}

// The grid each source pixel repeated by its column and row counts.
grid repeated(const grid& g, i32 new_w, i32 new_h) {
    // Both tables are sized from the grid: the width comes from row 0 alone, so every row is taken
    // to be as wide as the first.
    const std::vector<u16> cols = counts(new_w, static_cast<i32>(g[0].size()));
    const std::vector<u16> rows = counts(new_h, static_cast<i32>(g.size()));
    grid out;
    for (size_t r = 0; r < g.size(); ++r)
        for (int k = 0; k < rows[r]; ++k) {
            std::vector<int> line;
            for (size_t c = 0; c < g[r].size(); ++c)
                for (int j = 0; j < cols[c]; ++j) line.push_back(g[r][c]);
            out.push_back(line);
        }
    return out;
}

// Scales into a buffer of the size scale_buffer_bytes gives, then cuts it to the length
// rle_sprite_length finds. A zero length means the output did not parse within the buffer; that
// fails the check and would leave the result empty.
template <class Scale>
std::vector<u8> scaled(const std::vector<u8>& source, i32 new_w, i32 new_h, int pixel_bytes, Scale scale) {
    // 0xCD marks bytes the scaler never wrote, so stray bytes cannot pass for valid codes.
    std::vector<u8> out(scale_buffer_bytes(new_w, new_h, pixel_bytes), 0xCD);
    scale(out.data(), source.data(), new_w, new_h);
    const u32 length = rle_sprite_length(out.data(), static_cast<u32>(out.size()));
    EXPECT_NE(length, 0u);
    out.resize(length);
    return out;
}

std::vector<u8> scaled16(const std::vector<u8>& s, i32 w, i32 h) {
    // Adapts the typed scaler to the byte-pointer call that `scaled` makes.
    return scaled(s, w, h, 2, [](u8* b, const u8* src, i32 nw, i32 nh) {
        scale_sprite16(b, reinterpret_cast<const rle_sprite16*>(src), nw, nh);
    });
}

std::vector<u8> scaled8(const std::vector<u8>& s, i32 w, i32 h) {
    // Same adapter for 8-bit pictures, with one byte per pixel.
    return scaled(s, w, h, 1, [](u8* b, const u8* src, i32 nw, i32 nh) {
        scale_sprite8(b, reinterpret_cast<const rle_sprite8*>(src), nw, nh);
    });
}

}  // namespace

TEST(scale_table, drops_and_doubles_the_columns_the_error_term_picks) {
    // Shrinking 100 to 95 drops five columns spaced 20 apart, starting at 10.
    EXPECT_EQ(indices_with(counts(95, 100), 0), (std::vector<int>{10, 30, 50, 70, 90}));
    // The other 95 columns keep a count of 1, so the table adds up to 95 with no doubles.
    EXPECT_EQ(indices_with(counts(95, 100), 1).size(), 95u);
    // Growing 100 to 103 doubles three columns, roughly a third apart.
    EXPECT_EQ(indices_with(counts(103, 100), 2), (std::vector<int>{16, 49, 83}));
    EXPECT_EQ(indices_with(counts(100, 100), 1).size(), 100u);
}

TEST(scale_table, counts_add_up_to_the_new_size_including_a_single_source_pixel) {
    // Covers shrinking, growing and equal sizes, from a single pixel up to 256 wide.
    for (i32 old_size : {1, 2, 3, 7, 64, 100, 255, 256})
        for (i32 new_size : {1, 2, 5, 95, 103, 127, 300}) {
            const std::vector<u16> c = counts(new_size, old_size);
            EXPECT_EQ(std::accumulate(c.begin(), c.end(), 0), new_size) << new_size << " from " << old_size;
        }
    // A lone source pixel takes the whole new size, whether it becomes 1 pixel or 3.
    EXPECT_EQ(counts(1, 1), std::vector<u16>{1});
    EXPECT_EQ(counts(3, 1), std::vector<u16>{3});
}

TEST(scale_sprite, repeats_each_pixel_by_its_counts_in_both_widths) {
    const grid g = picture_builder::grid_from({
        "ab..cdef..g",
        "...........",
        "hijk.......",
        ".l.m.n.o.pq",
    });
    // Same size, one narrower, wider, much larger, smaller, 1 x 1, and a single row.
    const std::pair<i32, i32> sizes[] = {{11, 4}, {10, 4}, {12, 5}, {30, 9}, {5, 2}, {1, 1}, {11, 1}};
    for (auto [w, h] : sizes) {
        const std::vector<u8> out8 = scaled8(picture_builder::encode(g, 1), w, h);
        EXPECT_EQ(picture_builder::decode(out8.data(), 1), repeated(g, w, h)) << w << " x " << h;
        // Multiplying by 300 puts bits in the high byte, so the 16-bit path is checked on both
        // bytes of each pixel; `clear` stays transparent.
        grid g16 = g;
        for (auto& row : g16)
            for (int& v : row)
                if (v != clear) v = v * 300;
        const std::vector<u8> out16 = scaled16(picture_builder::encode(g16, 2), w, h);
        EXPECT_EQ(picture_builder::decode(out16.data(), 2), repeated(g16, w, h)) << w << " x " << h;
    }
}

TEST(scale_sprite, same_size_re_encodes_run_for_run) {
    const grid g = picture_builder::grid_from({"ab..cdef..g", "...", "hijk", ".l.m.n.o.pq"});
    const std::vector<u8> source = picture_builder::encode(g, 2);
    // At the original size every count is 1, so the output must equal the input byte for byte.
    EXPECT_EQ(scaled16(source, 11, 4), source);
}

// Runs longer than 127 are split into 127 and the rest, skips too; a literal
// whose every column is dropped writes no code at all.
TEST(scale_sprite, splits_long_runs_and_takes_back_empty_ones) {
    grid wide(1, std::vector<int>(300, clear));
    for (int x = 150; x < 250; ++x) wide[0][x] = 0x1111;
    // A 300-wide row whose literal spans 150..249, doubled to 600, gives a skip of 300 and a
    // literal of 200.
    const std::vector<u8> out = scaled16(picture_builder::encode(wide, 2), 600, 1);
    // skip 300 = 127 + 127 + 46, literal 200 = 127 + 73
    const u8* row = out.data() + 6;
    // 0xFF is 0x80 | 127, a full skip; a second one follows, then the remaining 46.
    EXPECT_EQ(row[0], 0xFF);
    EXPECT_EQ(row[1], 0xFF);
    EXPECT_EQ(row[2], 0x80 | 46);
    // A literal of 127 two-byte pixels, so the next code sits 1 + 254 bytes further on.
    EXPECT_EQ(row[3], 127);
    EXPECT_EQ(row[4 + 2 * 127], 73);
    // The row ends with a zero code.
    EXPECT_EQ(out.back(), 0);

    // Columns 1 and 3 are dropped when 4 columns become 2: the literal of
    // column 1 vanishes, the skips around it stay separate codes.
    const std::vector<u8> one = picture_builder::from_codes(4, {{0x81, 1, 0x34, 0x12, 0x82, 0}});
    EXPECT_EQ(counts(2, 4), (std::vector<u16>{1, 0, 1, 0}));
    const std::vector<u8> dropped = scaled16(one, 2, 1);
    // Column 0 keeps its skip of 1 and column 2 keeps one of the skip's two pixels. The dropped
    // literal leaves nothing between them, so the two skips stay separate 0x81 codes and are not
    // merged.
    EXPECT_EQ(dropped, picture_builder::from_codes(2, {{0x81, 0x81, 0}}));
}

// A source row whose literal claims more pixels than the row's bytes hold
// is re-encoded only as far as its bytes go (the source is held in an
// allocation of its exact size, so a read past it is caught).
TEST(scale_sprite, a_run_passing_its_rows_bytes_stops_there) {
    // The literal claims 5 pixels, but only 2 pixels (4 bytes) follow, and there is no closing
    // zero.
    const std::vector<u8> codes = picture_builder::from_codes(8, {{5, 0x11, 0x11, 0x22, 0x22}});
    const std::unique_ptr<u8[]> source(new u8[codes.size()]);
    std::copy(codes.begin(), codes.end(), source.get());
    // Width 16 from 8 doubles each pixel, so the two real pixels become four.
    std::vector<u8> out(scale_buffer_bytes(16, 1, 2));
    scale_sprite16(out.data(), reinterpret_cast<const rle_sprite16*>(source.get()), 16, 1);
    const grid want = {{0x1111, 0x1111, 0x2222, 0x2222, clear, clear, clear, clear,
                        clear, clear, clear, clear, clear, clear, clear, clear}};
    EXPECT_EQ(picture_builder::decode(out.data(), 2), want);
}

TEST(scale_sprite, refuses_sizes_beyond_its_count_caches_with_an_empty_picture) {
    // One case is a source one column wider than the count tables allow; the other two are a
    // target width of 0 and a negative height.
    const std::vector<u8> big = picture_builder::from_codes(scale_max_source_width + 1, {{0}});
    const std::vector<u8> small = picture_builder::encode(picture_builder::grid_from({"ab"}), 2);
    std::vector<u8> out(64, 0xCD);
    for (auto [source, w, h] : {std::tuple{&big, 10, 1}, std::tuple{&small, 0, 1}, std::tuple{&small, 2, -3}}) {
        scale_sprite16(out.data(), reinterpret_cast<const rle_sprite16*>(source->data()), w, h);
        // Each refusal writes a header whose first two 16-bit values are zero.
        EXPECT_EQ(load_u16(out.data()), 0);
        EXPECT_EQ(load_u16(out.data() + 2), 0);
        // Byte 4 keeps its 0xCD, so nothing is written past those four bytes.
        EXPECT_EQ(out[4], 0xCD);
    }
}

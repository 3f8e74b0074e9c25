/*
 * Checks that composing 8-bit run-length layers gives the same 16-bit run-length picture as
 * painting them one over another. Each test calls compose_begin, then compose_add_layer once per
 * layer with its palette and first row, then compose_build_sprite or compose_build_trimmed. The
 * output is decoded, by decode16 or row_pictures::decode, and compared with painted_row.
 * check_row_list walks the composer's per-row span lists through compose_row. The composer's
 * state, including span_budget and compose_highest_row, is shared between calls and reset by
 * compose_begin.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "gfx/shadow.h"
#include "row_pictures.h"
#include "support/span_sprites.h"

namespace ss = span_sprites;

namespace {

// A decoded rle_sprite16: width x height colours, -1 where transparent.
struct decoded16 {
    int width = 0;
    int height = 0;
    // Row-major: the pixel at (x, y) is at y * width + x.
    std::vector<int> pixels;
    int at(int x, int y) const { return pixels[y * width + x]; }
};

// Decodes a well-formed rle_sprite16 and checks its row_bytes against the
// streams (a mismatch fails the test).
decoded16 decode16(const u8* sprite) {
    decoded16 d;
    u16 w, h;
    std::memcpy(&w, sprite, 2);
    std::memcpy(&h, sprite + 2, 2);
    d.width = w;
    d.height = h;
    d.pixels.assign(static_cast<size_t>(w) * h, -1);
    // The colour streams start after the 4-byte header and one 2-byte row_bytes entry per row;
    // with h = 3 they start at byte 10.
    const u8* p = sprite + 4 + 2 * h;
    for (int y = 0; y < h; ++y) {
        u16 row_bytes;
        std::memcpy(&row_bytes, sprite + 4 + 2 * y, 2);
        const u8* start = p;
        int x = 0;
        for (;;) {
            // A code of 0 ends the row. With the high bit set, the code skips its low seven bits
            // of columns (0xC9 skips 73). Any other code counts the 2-byte colours that follow.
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
                // A pixel past the width fails the test but is not stored, so the decoder never
                // writes outside pixels.
                if (x < w) d.pixels[y * w + x] = c;
                ++x;
            }
        }
        // row_bytes must count every byte of the row's stream, the ending 0 included.
        EXPECT_EQ(p - start, row_bytes) << "row " << y;
    }
    return d;
}

// Each character of a row is a palette index, '.' is transparent, and row r is painted at picture
// row first_row + r.
struct layer {
    ss::rows rows;
    int palette;  // 0 or 1
    int first_row;
};

// Colour i is base + i, so 'a' (97) from palette 0 becomes 0x1061 and the decoded value shows
// which palette drew it.
palette16 make_palette(u16 base) {
    palette16 p;
    for (int i = 0; i < 256; ++i) p.colour[i] = static_cast<u16>(base + i);
    return p;
}
const palette16 palettes[2] = {make_palette(0x1000), make_palette(0x2000)};

// Composes the layers in order and decodes the picture. The spans point
// into the layers' pictures, which `sprites` keeps.
decoded16 compose(const std::vector<layer>& layers, std::vector<std::vector<u8>>& sprites) {
    // Every layer is pushed before any pointer is taken, because a push may reallocate the vector
    // and move the pictures the composer will point into.
    for (const auto& l : layers) sprites.push_back(ss::sprite8(l.rows));
    compose_begin();
    for (size_t i = 0; i < layers.size(); ++i)
        compose_add_layer(reinterpret_cast<const rle_sprite8*>(sprites[i].data()), &palettes[layers[i].palette],
                          layers[i].first_row);
    std::vector<u8> out(compose_sprite_max_bytes);
    compose_build_sprite(out.data());
    return decode16(out.data());
}

decoded16 compose(const std::vector<layer>& layers) {
    std::vector<std::vector<u8>> sprites;
    return compose(layers, sprites);
}

// What painting the layers one over the other shows.
std::vector<int> painted_row(const std::vector<layer>& layers, int row) {
    // Later layers overwrite earlier ones, which is the rule the composer must match; characters
    // past compose_width are dropped as the picture cuts them.
    std::vector<int> out(compose_width, -1);
    for (const auto& l : layers) {
        const int r = row - l.first_row;
        if (r < 0 || r >= static_cast<int>(l.rows.size())) continue;
        const std::string& line = l.rows[r];
        for (size_t x = 0; x < line.size() && x < out.size(); ++x)
            if (line[x] != '.') out[x] = palettes[l.palette].colour[static_cast<u8>(line[x])];
    }
    return out;
}

std::vector<int> picture_row(const decoded16& d, int row) {
    return std::vector<int>(d.pixels.begin() + row * d.width, d.pixels.begin() + (row + 1) * d.width);
}

// Sorted by x0 and free of overlaps; returns the number of spans.
int check_row_list(int row) {
    int count = 0;
    int last = -1;
    // last starts at -1, so a span starting at column 0 is accepted. Each x0 must lie past the
    // previous span's x1, so spans neither overlap nor share a column.
    for (const compose_span* s = compose_row(row); s != nullptr; s = s->next, ++count) {
        EXPECT_GT(s->x0, last) << "row " << row;
        EXPECT_LE(s->x0, s->x1) << "row " << row;
        last = s->x1;
    }
    return count;
}

struct cover_case {
    const char* name;
    const char* older;
    const char* newer;
    // The expected length of row 0's span list after both layers. For "inside splits into three",
    // old 0-7 under new 2-3 leaves 0-1, 2-3 and 4-7.
    int spans;
};

TEST(Composition, NewestLayerWinsInEveryCoverCase) {
    const cover_case cases[] = {
        {"exact cover replaces", "..abcd", "..WXYZ", 1},
        {"inside splits into three", "abcdefgh", "..XY", 3},
        {"equal start, longer new run removes the old", "..abc", "..WXYZ", 1},
        {"equal start, shorter new run trims the old", "..abcdef", "..WX", 2},
        {"covers the left part", "..abcdef", "WXYZ", 2},
        {"covers the right part", "abcdef", "...WXYZ", 2},
        {"right of everything appends", "ab", "....WX", 2},
        {"left of everything goes first", "....ab", "WX", 2},
        {"covers several spans", "ab.cd.ef.gh", ".WXYZVUT", 3},
        {"trims one span and covers the rest", "abc.de", ".WXYZVU", 2},
        {"trims both neighbours", "abcd.efgh", "..WXYZ", 3},
    };
    for (const auto& c : cases) {
        // The older layer uses palette 0 and the newer palette 1, so a wrong winner shows up as a
        // different colour.
        const std::vector<layer> layers = {{{c.older}, 0, 0}, {{c.newer}, 1, 0}};
        const decoded16 d = compose(layers);
        EXPECT_EQ(picture_row(d, 0), painted_row(layers, 0)) << c.name;
        EXPECT_EQ(check_row_list(0), c.spans) << c.name;
    }
}

TEST(Composition, RandomLayersMatchPainting) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        std::vector<layer> layers;
        // Two to five layers, each starting at row 0 to 2, with three rows up to 39 wide and about
        // two thirds of their pixels opaque.
        const int count = 2 + static_cast<int>(rng() % 4);
        for (int i = 0; i < count; ++i) {
            layer l{{}, static_cast<int>(rng() % 2), static_cast<int>(rng() % 3)};
            for (int r = 0; r < 3; ++r) {
                std::string line(rng() % 40, '.');
                for (char& ch : line)
                    if (rng() % 3 != 0) ch = static_cast<char>('a' + rng() % 26);
                l.rows.push_back(line);
            }
            layers.push_back(l);
        }
        const decoded16 d = compose(layers);
        for (int row = 0; row < d.height; ++row) {
            ASSERT_EQ(picture_row(d, row), painted_row(layers, row)) << "round " << round << " row " << row;
            check_row_list(row);
        }
    }
}

// The composition cut to its box shows, at its place, what the whole
// 256-wide picture shows.
TEST(Composition, TheTrimmedPictureIsTheWholeOneCut) {
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        std::vector<layer> layers;
        // Zero layers is included, so the trimmed build must also handle an empty composition.
        const int count = static_cast<int>(rng() % 4);  // none at all, too
        for (int i = 0; i < count; ++i) {
            layer l{{}, static_cast<int>(rng() % 2), static_cast<int>(rng() % 6)};
            for (int r = 0, rows = 1 + static_cast<int>(rng() % 4); r < rows; ++r) {
                std::string line(rng() % 200, '.');
                for (char& ch : line)
                    if (rng() % 4 != 0) ch = static_cast<char>('a' + rng() % 26);
                l.rows.push_back(line);
            }
            layers.push_back(l);
        }
        std::vector<std::vector<u8>> sprites;
        const decoded16 whole = compose(layers, sprites);
        std::vector<u8> out(compose_sprite_max_bytes);
        int left = -1, top = -1;
        // left and top receive the box's place in the whole picture; row_pictures::decode also
        // checks the trimmed picture's layout.
        ASSERT_GT(compose_build_trimmed(out.data(), static_cast<u32>(out.size()), &left, &top), 0u);
        const picture_builder::grid cut = row_pictures::decode(out.data());
        const int cut_height = static_cast<int>(cut.size()), cut_width = cut.empty() ? 0 : static_cast<int>(cut[0].size());
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const bool inside = x >= left && x < left + cut_width && y >= top && y < top + cut_height;
                // Outside the box the whole picture must be transparent; inside it the cut picture
                // must match pixel for pixel.
                ASSERT_EQ(inside ? cut[y - top][x - left] : -1, whole.at(x, y))
                    << "round " << round << " at " << x << ", " << y;
            }
    }
}

TEST(Composition, EmptyCompositionIsOneEmptyRow) {
    compose_begin();
    // The buffer is filled with 0xEE first, so any byte the builder fails to write shows up in the
    // comparison.
    std::vector<u8> out(compose_sprite_max_bytes, 0xEE);
    compose_build_sprite(out.data());
    const std::vector<u8> expected = {0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(std::vector<u8>(out.begin(), out.begin() + 7), expected);
}

TEST(Composition, LayersFromRowTenLeaveEmptyRowsAbove) {
    const decoded16 d = compose({{{"ab", "c"}, 0, 10}});
    // The width stays 256 whatever the layers hold; the height runs to the highest row used, here
    // 10 + 2 rows.
    EXPECT_EQ(d.width, 256);
    EXPECT_EQ(d.height, 12);
    EXPECT_EQ(compose_highest_row, 11);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(picture_row(d, row), std::vector<int>(256, -1)) << row;
    EXPECT_EQ(d.at(0, 10), 0x1000 + 'a');
    EXPECT_EQ(d.at(0, 11), 0x1000 + 'c');
}

TEST(Composition, LongGapsAreWrittenAsSeveralSkips) {
    compose_begin();
    const auto far = ss::sprite8({std::string(200, '.') + "a"});
    const auto edge = ss::sprite8({"", std::string(255, '.') + "b"});
    compose_add_layer(reinterpret_cast<const rle_sprite8*>(far.data()), &palettes[0], 0);
    compose_add_layer(reinterpret_cast<const rle_sprite8*>(edge.data()), &palettes[0], 0);
    std::vector<u8> out(compose_sprite_max_bytes);
    compose_build_sprite(out.data());
    // Row 0's stream follows the 4-byte header and two row_bytes entries.
    const u8* row0 = out.data() + 4 + 2 * 2;
    // A skip code holds at most 127, so the 200-column gap takes two skip codes; the colour 0x1061
    // follows low byte first, then the ending 0.
    const std::vector<u8> first = {0xFF, 0xC9, 0x01, 'a', 0x10, 0x00};  // 127 + 73, then one pixel
    EXPECT_EQ(std::vector<u8>(row0, row0 + 6), first);
    // decode16 also checks row 1: its 255-column gap must be split without the empty 0x80 code.
    const decoded16 d = decode16(out.data());  // no skip of 128 in row 1
    EXPECT_EQ(d.at(255, 1), 0x1000 + 'b');
}

TEST(Composition, RunsAndRowsStopAtThePictureEdges) {
    // A layer 300 wide with a run crossing column 255, and a layer reaching
    // below row 767: both are cut at the picture's edge.
    const std::vector<layer> layers = {{{std::string(250, '.') + "abcdefghij"}, 0, 0},
                                       {{"k", "l", "m"}, 1, 766}};
    const decoded16 d = compose(layers);
    // The second layer's rows land on 766, 767 and 768; the last is cut, so the height stops at
    // 768. Column 255 of row 0 is 'f', since the run starts at 250.
    EXPECT_EQ(d.height, 768);
    EXPECT_EQ(d.at(255, 0), 0x1000 + 'f');
    EXPECT_EQ(d.at(0, 767), 0x2000 + 'l');
}

// Layers come from files: a literal that claims more pixels than its row's
// bytes hold is cut at the row's end, never read on into the next row or
// past the picture (the layer is held in an allocation of its exact size).
TEST(Composition, ARunPassingItsRowsBytesStopsThere) {
    const std::vector<u8> codes = ss::from_codes(8, {{5, 'a', 'b'}, {1, 'c', 0}, {3, 'd'}});
    // An allocation of exactly the layer's size lets memory checkers catch a read past its end.
    const std::unique_ptr<u8[]> layer(new u8[codes.size()]);
    std::copy(codes.begin(), codes.end(), layer.get());
    compose_begin();
    compose_add_layer(reinterpret_cast<const rle_sprite8*>(layer.get()), &palettes[0], 0);
    std::vector<u8> out(compose_sprite_max_bytes);
    compose_build_sprite(out.data());
    const decoded16 d = decode16(out.data());
    // Each of the three rows keeps only the pixels its own bytes hold, as traced in want below.
    ASSERT_EQ(d.height, 3);
    std::vector<int> want(compose_width, -1);
    want[0] = 0x1000 + 'a';
    want[1] = 0x1000 + 'b';
    EXPECT_EQ(picture_row(d, 0), want);
    want[0] = 0x1000 + 'c';
    want[1] = -1;
    EXPECT_EQ(picture_row(d, 1), want);
    want[0] = 0x1000 + 'd';
    EXPECT_EQ(picture_row(d, 2), want);
}

TEST(Composition, NodePoolLimitIsKept) {
    // 768 rows of 100 one-pixel runs ask for far more nodes than the pool has.
    std::string dotted;
    for (int i = 0; i < 100; ++i) dotted += "a.";
    const decoded16 d = compose({{ss::rows(768, dotted), 0, 0}});
    // Once the pool is spent, further runs are dropped instead of overrunning it.
    EXPECT_LE(span_budget, compose_node_count);
    EXPECT_EQ(d.at(0, 0), 0x1000 + 'a');
    int filled_rows = 0;
    for (int row = 0; row < 768; ++row) filled_rows += compose_row(row) != nullptr;
    // A full row takes 100 nodes, so the pool fills at least its node count divided by 100 rows,
    // less one for a row cut short.
    EXPECT_GE(filled_rows, compose_node_count / 100 - 1);
}

}  // namespace

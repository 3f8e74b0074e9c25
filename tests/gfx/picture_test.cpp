// Pixel conversion of colours and pictures, and the built-in fonts' glyph
// set, metrics and colours.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "gfx/display.h"
#include "gfx/fonts.h"
#include "gfx/picture.h"
#include "support/picture_builder.h"

namespace {

using picture_builder::clear;
using picture_builder::grid;

// Default member initializers run before the constructor body, so saved holds the format in force
// before the guard. The destructor puts it back even when an assertion leaves the scope early.
struct format_guard {
    i32 saved = pixel_format;
    explicit format_guard(i32 f) { pixel_format = f; }
    ~format_guard() { pixel_format = saved; }
};

}  // namespace

// Red and green move up one bit while blue stays put, which leaves green's new low bit zero. For
// example, 0x0421 (1, 1, 1) becomes 0x0800 | 0x0040 | 0x0001 = 0x0841, and 0x7FFF becomes 0xF800 |
// 0x07C0 | 0x001F = 0xFFDF.
TEST(colour_conversion, moves_red_and_green_up_one_bit) {
    const std::pair<u16, u16> cases[] = {
        {0x7FFF, 0xFFDF}, {0x001F, 0x001F}, {0x03E0, 0x07C0}, {0x7C00, 0xF800}, {0x0421, 0x0841}, {0, 0},
    };
    std::vector<u16> pixels;
    for (auto [from, to] : cases) {
        EXPECT_EQ(rgb555_to_565_colour(from), to);
        pixels.push_back(from);
    }
    // The bulk form converts in place and returns one past the last pixel.
    EXPECT_EQ(rgb555_to_565(pixels.data(), static_cast<u32>(pixels.size())), pixels.data() + pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], cases[i].second);
}

// Only opaque pixels are converted, and the returned end lies just before the appended 0xAA. That
// byte must stay untouched, which shows the conversion stops at the picture's own end.
TEST(colour_conversion, sprite_to_565_converts_literals_only_and_returns_the_end) {
    const grid g = {{0x7FFF, clear, 0x7C00, 0x0000}, {clear, clear, clear, clear}, {0x03E0, clear, clear, clear}};
    std::vector<u8> bytes = picture_builder::encode(g, 2);
    bytes.push_back(0xAA);  // the next picture of a file
    const std::vector<u8> before = bytes;
    u8* end = sprite_to_565(reinterpret_cast<rle_sprite16*>(bytes.data()));
    EXPECT_EQ(end, bytes.data() + bytes.size() - 1);
    grid want = g;
    for (auto& row : want)
        for (int& v : row)
            if (v != clear) v = rgb555_to_565_colour(static_cast<u16>(v));
    EXPECT_EQ(picture_builder::decode(bytes.data(), 2), want);
    EXPECT_EQ(bytes.back(), 0xAA);

    // Rows of nothing but transparency change nothing: 4 + 2h + h bytes.
    std::vector<u8> empty = picture_builder::encode(grid(5, std::vector<int>(3, clear)), 2);
    const std::vector<u8> copy = empty;
    // With no opaque pixel there is nothing to convert, so the bytes must equal the copy.
    EXPECT_EQ(sprite_to_565(reinterpret_cast<rle_sprite16*>(empty.data())), empty.data() + 4 + 2 * 5 + 5);
    EXPECT_EQ(empty, copy);
}

// A row whose codes claim more than its row_bytes holds is converted only up
// to its end: the bytes after the picture stay as they were.
TEST(colour_conversion, lying_rows_are_converted_only_within_their_bytes) {
    std::vector<u8> bytes = picture_builder::from_codes(8, {{5, 0xFF, 0x7F}, {0x81, 0}});
    // These two bytes follow the picture and read as 0x7FFF. A row that overran its bytes would
    // convert them into a different value.
    bytes.insert(bytes.end(), {0xFF, 0x7F});
    const size_t picture_end = bytes.size() - 2;
    u8* end = sprite_to_565(reinterpret_cast<rle_sprite16*>(bytes.data()));
    EXPECT_EQ(end, bytes.data() + picture_end);
    EXPECT_EQ(load_u16(bytes.data() + picture_end), 0x7FFF);
}

TEST(colour_conversion, glow_sprites_are_premultiplied_by_their_brightness) {
    struct glow_case {
        u16 stored;
        u16 rgb555;
        u16 rgb565;
    };
    // L = (2 x 8r + G8 + 8b) / 32; each field becomes field x L / 32.
    const glow_case cases[] = {
        {0x7FFF, 0x7BDE, 0xF79E},  // white: L 31
        {0x0000, 0x0000, 0x0000},
        {0x7C00, 0x3800, 0x7000},  // pure red: L 15
        {0x001F, 0x0006, 0x0006},  // pure blue: L 7
        {0x03E0, 0x00C0, 0x01A0},  // pure green: L 7 (G8 = 248 either way)
    };
    // The result depends on the global pixel_format, so each format is checked under a guard.
    // Tracing pure red: L = 2 x 248 / 32 = 15, and the red field becomes 31 x 15 / 32 = 14. That
    // is 0x3800 in 555 or 14 << 11 = 0x7000 in 565.
    for (i32 format : {15, 16}) {
        format_guard guard(format);
        grid g{{}};
        for (const glow_case& c : cases) g[0].push_back(c.stored);
        std::vector<u8> bytes = picture_builder::encode(g, 2);
        // make_glow_sprite works in place and returns the end of the picture.
        EXPECT_EQ(make_glow_sprite(reinterpret_cast<rle_sprite16*>(bytes.data())), bytes.data() + bytes.size());
        const grid out = picture_builder::decode(bytes.data(), 2);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(out[0][i], format == 16 ? cases[i].rgb565 : cases[i].rgb555) << cases[i].stored;
    }
}

// ---------------------------------------------------------------- fonts

namespace {

glyph_font* const all_fonts[] = {&font_brown, &font_white, &font_green};

// The set holds 94 + 48 + 18 + 6 = 166 codes.
std::set<int> codes_with_glyphs() {
    std::set<int> codes;
    for (int c = 33; c <= 126; ++c) codes.insert(c);
    for (int c = 128; c <= 175; ++c) codes.insert(c);
    for (int c = 224; c <= 241; ++c) codes.insert(c);  // р-я, Ё and ё
    for (int c : {196, 214, 220, 223, 246, 252}) codes.insert(c);
    return codes;
}

// font_glyph takes an index relative to the font's first code, so the character code is shifted by
// f->first before the glyph is decoded.
grid glyph_grid(const glyph_font* f, int code) {
    return picture_builder::decode(sprite_bytes(font_glyph(f, code - f->first)), 2);
}

// These split a 555 colour into its three 5-bit fields.
int red(int c) { return (c >> 10) & 31; }
int green(int c) { return (c >> 5) & 31; }
int blue(int c) { return c & 31; }

}  // namespace

// With first 32 and count 222, each font covers codes 32 to 253. A glyph must exist exactly for
// the expected codes, so code 32 and every other code outside the set must give nullptr.
TEST(fonts, have_glyphs_for_exactly_the_game_character_set) {
    const std::set<int> expected = codes_with_glyphs();
    EXPECT_EQ(expected.size(), 166u);
    for (const glyph_font* f : all_fonts) {
        EXPECT_EQ(f->first, 32);
        EXPECT_EQ(f->count, 222);
        EXPECT_EQ(f->blank, 4);
        for (int code = 32; code <= 253; ++code)
            EXPECT_EQ(font_glyph(f, code - 32) != nullptr, expected.count(code) == 1) << code;
    }
}

TEST(fonts, glyph_metrics_follow_the_text_cell) {
    const std::string capitals = "ABCDEFGHIKLMNOPRSTUVWXYZ";
    const std::string low_signs = "`\"'^-_*=~";
    const std::string descenders = "gpqy,;()[]{}";
    // Each kind of glyph has its own height rule. Capitals are exactly 14 rows high, with rows 0
    // to 2 empty and ink on row 3. Low signs are 6 to 12 rows and descenders 15 to 17. The J and Q
    // capitals are absent from the capitals string, so they are held only to the general limits.
    for (int code : codes_with_glyphs()) {
        const grid g = glyph_grid(&font_white, code);
        const int w = static_cast<int>(g[0].size()), h = static_cast<int>(g.size());
        EXPECT_GE(w, 5) << code;
        EXPECT_LE(w, 18) << code;
        // The Cyrillic capitals but Д, Ф, Ц and Щ, which reach below, and Й
        // with its mark above.
        const bool capital = capitals.find(static_cast<char>(code)) != std::string::npos ||
                             (code >= 128 && code <= 159 && code != 132 && code != 137 && code != 148 && code != 150 && code != 153);
        if (capital) {
            EXPECT_EQ(h, 14) << code;
            for (int y = 0; y < 3; ++y)
                for (int v : g[y]) EXPECT_EQ(v, clear) << code << " row " << y;
            int opaque_on_row_3 = 0;
            for (int v : g[3]) opaque_on_row_3 += v != clear;
            EXPECT_GT(opaque_on_row_3, 0) << code;
        }
        if (low_signs.find(static_cast<char>(code)) != std::string::npos) {
            EXPECT_GE(h, 6) << code;
            EXPECT_LE(h, 12) << code;
        }
        if (descenders.find(static_cast<char>(code)) != std::string::npos) {
            EXPECT_GE(h, 15) << code;
            EXPECT_LE(h, 17) << code;
        }
        // Every glyph: a spacing column on the right, nothing below row 16.
        for (const auto& row : g) EXPECT_EQ(row[w - 1], clear) << code;
        EXPECT_LE(h, 17) << code;
    }
    // The dots of the Latin capitals with umlaut sit on rows 1 and 2.
    for (int code : {196, 214, 220}) {
        const grid g = glyph_grid(&font_white, code);
        for (int y : {1, 2}) {
            int fill = 0;
            for (int v : g[y]) fill += v != clear && v != 0x0421;
            EXPECT_GT(fill, 0) << code << " row " << y;
        }
    }
}

// Two-pixel strokes inside a one-pixel outline of colour (1, 1, 1), the same
// shapes in each font, and each font's fill colours.
TEST(fonts, share_outlined_shapes_and_differ_in_fill_colour) {
    // The three fonts must agree on which pixels are clear and which are outline. Every fill pixel
    // must have all eight neighbours inside the glyph and not clear, so fill never touches the
    // glyph's edge.
    for (int code : codes_with_glyphs()) {
        const grid brown = glyph_grid(&font_brown, code), white = glyph_grid(&font_white, code),
                   green_g = glyph_grid(&font_green, code);
        ASSERT_EQ(brown.size(), white.size());
        for (size_t y = 0; y < white.size(); ++y)
            for (size_t x = 0; x < white[y].size(); ++x) {
                const int b = brown[y][x], w = white[y][x], gr = green_g[y][x];
                ASSERT_EQ(b == clear, w == clear);
                ASSERT_EQ(gr == clear, w == clear);
                ASSERT_EQ(b == 0x0421, w == 0x0421) << code;
                ASSERT_EQ(gr == 0x0421, w == 0x0421) << code;
                if (w == clear || w == 0x0421) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int ny = static_cast<int>(y) + dy, nx = static_cast<int>(x) + dx;
                        ASSERT_TRUE(ny >= 0 && nx >= 0 && ny < static_cast<int>(white.size()) &&
                                    nx < static_cast<int>(white[ny].size()) && white[ny][nx] != clear)
                            << "fill without outline in " << code;
                    }
                // A white fill pixel is either its main colour (31, 31, 24) or a shade within the
                // ranges below. Green has its own main colour (18, 28, 15), while brown is held
                // only to ranges.
                const bool white_main = w == ((31 << 10) | (31 << 5) | 24);
                EXPECT_TRUE(white_main || (red(w) >= 27 && red(w) <= 29 && green(w) >= 24 && green(w) <= 27 &&
                                           blue(w) >= 15 && blue(w) <= 19))
                    << code;
                const bool green_main = gr == ((18 << 10) | (28 << 5) | 15);
                EXPECT_TRUE(green_main || (red(gr) >= 15 && red(gr) <= 17 && green(gr) >= 23 &&
                                           green(gr) <= 27 && blue(gr) >= 10 && blue(gr) <= 14))
                    << code;
                EXPECT_TRUE(red(b) >= 22 && red(b) <= 28 && green(b) >= 12 && green(b) <= 24 && blue(b) >= 3 &&
                            blue(b) <= 19)
                    << code;
            }
    }
}

// Every opaque glyph pixel must be converted once and clear pixels left alone. Converting back
// afterwards matters because font_green is shared, and the other font tests read it in 555.
TEST(fonts, convert_to_565_once_each_glyph_pixel) {
    const grid before = glyph_grid(&font_green, 'Q');
    font_to_565(&font_green);
    const grid after = glyph_grid(&font_green, 'Q');
    for (size_t y = 0; y < before.size(); ++y)
        for (size_t x = 0; x < before[y].size(); ++x)
            EXPECT_EQ(after[y][x], before[y][x] == clear ? clear : rgb555_to_565_colour(static_cast<u16>(before[y][x])));
    picture_builder::font_back_to_555(&font_green);
    EXPECT_EQ(glyph_grid(&font_green, 'Q'), before);
}

/*
 * Checks the prebuilt colour tables against worked values in both pixel formats: the
 * single-precision running sum behind the tint fraction, the halving table, the darken and
 * brighten tint tables, the glow weights and red-green glow table, and the unpacking of palettes
 * 11 to 18 into per-component tile palettes. Each format-dependent check runs inside a
 * colour_format::scope for that format, so the tables it reads are the ones for that format.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/colour_tables.h"
#include "support/colour_format.h"

using colour_format::rgb555;
using colour_format::rgb565;

namespace {

TEST(ColourTables, FractionIsASinglePrecisionRunningSum) {
    EXPECT_EQ(tint_fraction(0), 0.0f);
    // f(50) is 0.49999979..., not 0.5: the sum of fifty float 0.01s.
    EXPECT_FLOAT_EQ(tint_fraction(50), 0.49999979f);
    EXPECT_LT(tint_fraction(50), 0.5f);
    // The drift goes both ways: after twenty steps the sum lies above 0.2, while after fifty it
    // lies below 0.5.
    EXPECT_GT(tint_fraction(20), 0.2f);
}

TEST(ColourTables, FixedTablesOfBothFormats) {
    for (i32 format : {rgb565, rgb555}) {
        colour_format::scope s(format);
        SCOPED_TRACE(format);
        EXPECT_EQ(glow_blue[31][16], 15);
        EXPECT_EQ(glow_blue[31][31], 30);
        EXPECT_EQ(glow_blue[1][31], 0);
        // band_colour is the whole green field of the format: six bits from bit 5 in 5:6:5 and
        // five bits in 5:5:5.
        EXPECT_EQ(band_colour, format == rgb565 ? 0x07E0 : 0x03E0);
    }
}

TEST(ColourTables, HalfColours) {
    {
        colour_format::scope s(rgb565);
        // Each component is shifted right by one: white 31/63/31 becomes 15/31/15, which is (15 <<
        // 11) | (31 << 5) | 15 = 0x7BEF.
        EXPECT_EQ(half_colour_table[0xFFFF], 0x7BEF);
        EXPECT_EQ(half_colour_table[0x0821], 0x0000);  // components of 1 halve to 0
        EXPECT_EQ(half_colour_table[0xF81F], 0x780F);  // magenta: green stays 0
    }
    {
        colour_format::scope s(rgb555);
        // 5:5:5 white 31/31/31 becomes 15/15/15: (15 << 10) | (15 << 5) | 15 = 0x3DEF.
        EXPECT_EQ(half_colour_table[0x7FFF], 0x3DEF);
        EXPECT_EQ(half_colour_table[0x7C00], 0x3C00);
    }
}

// Entries where the single-precision running sum gives another value than
// exact percentages would (the exact value in the comment).
struct tint_entry {
    // The table cell's name, printed when its check fails.
    const char* what;
    u16 actual;
    u16 expected;
};

TEST(ColourTables, TintTablesFollowTheRunningSum565) {
    colour_format::scope s(rgb565);
    const tint_entry entries[] = {
        {"blue_darken[50][31]", blue_darken[50][31], 15},
        {"green_darken[50][63]", green_darken[50][63], 31 << 5},
        {"blue_brighten[99][0]", blue_brighten[99][0], 30},
        {"green_brighten[99][0]", green_brighten[99][0], 62 << 5},
        {"red_brighten[99][31]", red_brighten[99][31], 31 << 11},
        // 0.79999998 x 20 = 15.99...: exact 80 % would give 16.
        {"blue_darken[20][20]", blue_darken[20][20], 15},
        // 24 x 0.49999979 = 11.99...: exact would give 7 + 12 = 19.
        {"blue_brighten[50][7]", blue_brighten[50][7], 18},
        {"blue_brighten[8][6]", blue_brighten[8][6], 7},       // exact 8
        {"green_darken[25][8]", green_darken[25][8], 5 << 5},  // exact 6
        {"green_brighten[50][13]", green_brighten[50][13], 37 << 5},  // exact 38
        {"red_brighten[30][1]", red_brighten[30][1], 9 << 11},        // exact 10
        {"red_darken[20][20]", red_darken[20][20], 15 << 11},         // exact 16
    };
    for (const auto& e : entries) EXPECT_EQ(e.actual, e.expected) << e.what;
    // Level 0 leaves every green value unchanged, only moved into the green field at bit 5.
    for (i32 v = 0; v < 64; ++v) {
        EXPECT_EQ(green_darken[0][v], v << 5);
        EXPECT_EQ(green_brighten[0][v], v << 5);
    }
}

TEST(ColourTables, TintTablesFollowTheRunningSum555) {
    colour_format::scope s(rgb555);
    const tint_entry entries[] = {
        {"green_darken[50][31]", green_darken[50][31], 15 << 5},
        {"green_brighten[99][0]", green_brighten[99][0], 30 << 5},
        {"green_brighten[50][7]", green_brighten[50][7], 18 << 5},  // exact 19
        {"red_brighten[30][1]", red_brighten[30][1], 9 << 10},      // exact 10
        {"red_darken[50][31]", red_darken[50][31], 15 << 10},
        {"green_darken[50][40]", green_darken[50][40], 0},  // beyond 5:5:5 green: unfilled
    };
    for (const auto& e : entries) EXPECT_EQ(e.actual, e.expected) << e.what;
    // At no level does brightening push a 5:5:5 green past its five-bit maximum.
    for (i32 level = 0; level < tint_level_count; ++level)
        for (i32 g = 0; g < 32; ++g) ASSERT_LE(green_brighten[level][g], 31 << 5) << level << " " << g;
    for (i32 v = 0; v < 32; ++v) EXPECT_EQ(red_darken[0][v], v << 10);
}

TEST(ColourTables, GlowWeightsOfBothFormats) {
    for (i32 format : {rgb565, rgb555}) {
        colour_format::scope s(format);
        SCOPED_TRACE(format);
        // A black glow pixel keeps 28/32 of the destination.
        EXPECT_EQ(glow_weights[0], 28);
        // White has brightness 31: it premultiplies to 30/61/30 (30/30/30).
        EXPECT_EQ(glow_weights[format == rgb565 ? 0xF7BE : 0x7BDE], 1);
        // Zero entries are skipped; every other weight must lie between 1 (white) and 28 (black).
        for (u32 m = 0; m < 65536; ++m) {
            if (glow_weights[m] != 0) {
                ASSERT_TRUE(glow_weights[m] >= 1 && glow_weights[m] <= 28) << m;
            }
        }
    }
}

TEST(ColourTables, GlowRedGreenDropsTheLowestBit) {
    {
        colour_format::scope s(rgb565);
        // Red 31, green 63 at weight 16: 15 & 0x1E = 14, 31 & 0x3E = 30.
        EXPECT_EQ(glow_red_green[0xFFE0 + 16], (14 << 11) | (30 << 5));
        // A weight of 0 contributes nothing.
        EXPECT_EQ(glow_red_green[0xFFE0 + 0], 0);
    }
    {
        colour_format::scope s(rgb555);
        EXPECT_EQ(glow_red_green[0x7FE0 + 16], (14 << 10) | (14 << 5));
    }
}

TEST(ColourTables, TileComponentPalettesComeFromPalettes11To18) {
    static u16 block[65536];
    // Every entry is a valid 5:5:5 colour, and palette n starts at entry n * 256.
    for (u32 i = 0; i < 65536; ++i) block[i] = static_cast<u16>(i & 0x7FFF);
    block[11 * 256 + 5] = (3 << 10) | (17 << 5) | 29;  // red 3, green 17, blue 29
    block[18 * 256 + 255] = 0x7FFF;
    unpack_tile_component_palettes(block);
    // Components are unpacked blue first, then green, then red, followed by a zero byte.
    const u8 first[4] = {29, 17, 3, 0};
    const u8 last[4] = {31, 31, 31, 0};
    EXPECT_EQ(0, std::memcmp(tile_component_palettes[0][5], first, 4));
    EXPECT_EQ(0, std::memcmp(tile_component_palettes[7][255], last, 4));

    // The argument steps by 512 per palette, 256 two-byte colours. Palettes 11 and 18 map to the
    // first and last unpacked palettes, and anything outside 11 to 18 gives null.
    EXPECT_EQ(tile_component_palette(11 * 512), tile_component_palettes[0][0]);
    EXPECT_EQ(tile_component_palette(18 * 512), tile_component_palettes[7][0]);
    EXPECT_EQ(tile_component_palette(10 * 512), nullptr);
    EXPECT_EQ(tile_component_palette(19 * 512), nullptr);
    EXPECT_EQ(tile_component_palette(0), nullptr);
}

}  // namespace

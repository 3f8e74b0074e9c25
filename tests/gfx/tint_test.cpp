#include <gtest/gtest.h>

#include "gfx/tint.h"
#include "support/colour_format.h"

using colour_format::pack;
using colour_format::rgb555;
using colour_format::rgb565;

namespace {

// Packs levels as `global_tint` holds them: s8 blue, green, red.
u32 packed_tint(i32 red, i32 green, i32 blue) {
    return static_cast<u32>(static_cast<u8>(blue)) | static_cast<u32>(static_cast<u8>(green)) << 8 |
           static_cast<u32>(static_cast<u8>(red)) << 16;
}

class TintCache : public ::testing::Test {
protected:
    void SetUp() override {
        for (i32 p = 0; p < palette_count; ++p)
            for (i32 i = 0; i < 256; ++i) block[p].colour[i] = 0xFFFF;
        palette_block = block;
        for (u32& tag : tinted_palette_tags) tag = 0;
        global_tint = 0;
    }
    void TearDown() override {
        palette_block = nullptr;
        global_tint = 0;
        set_tint(0, 0, 0);
    }
    static palette16 block[palette_count];
    colour_format::scope format{rgb565};
};
palette16 TintCache::block[palette_count];

TEST_F(TintCache, NoTintDrawsThePaletteItself) {
    global_tint = 0;
    tinted_palette_tags[3] = 0;  // a tag of 0 never counts as a cached copy
    EXPECT_EQ(tinted_palette(3 * 512), &block[3]);
    EXPECT_EQ(tinted_palette_tags[3], 0u);
}

TEST_F(TintCache, HalvingAndNearWhiteLevels) {
    global_tint = packed_tint(-50, -50, -50);
    EXPECT_EQ(tinted_palette(0)->colour[0], pack(15, 31, 15));

    block[1].colour[0] = 0x0000;
    block[1].colour[1] = 0xFFFF;
    global_tint = packed_tint(99, 99, 99);
    const palette16* bright = tinted_palette(512);
    EXPECT_EQ(bright->colour[0], pack(30, 62, 30));  // black turns almost white
    EXPECT_EQ(bright->colour[1], 0xFFFF);
}

TEST_F(TintCache, ComponentsAreTintedSeparately) {
    block[2].colour[7] = pack(31, 63, 31);
    global_tint = packed_tint(-50, 0, 99);  // red halved, green kept, blue up (already full)
    EXPECT_EQ(tinted_palette(2 * 512)->colour[7], pack(15, 63, 31));
}

TEST_F(TintCache, HitMissAndEviction) {
    const u32 dusk = packed_tint(-20, -20, -10);
    global_tint = dusk;
    palette16* first = tinted_palette(5 * 512);
    EXPECT_EQ(first, &tinted_palettes[5]);
    EXPECT_EQ(tinted_palette_tags[5], dusk);
    const u16 dusk_white = first->colour[0];

    // A hit does not rebuild: a change of the source stays unseen.
    block[5].colour[0] = 0x0000;
    EXPECT_EQ(tinted_palette(5 * 512)->colour[0], dusk_white);

    // Another tint misses and rebuilds from the source.
    global_tint = packed_tint(-30, -30, -30);
    EXPECT_EQ(tinted_palette(5 * 512)->colour[0], 0x0000);

    // A one-off tint borrows the slot and marks it stale ...
    block[5].colour[0] = 0xFFFF;
    set_tint(-50, -50, -50);
    EXPECT_EQ(retint_palette(5 * 512)->colour[0], pack(15, 31, 15));
    EXPECT_EQ(tinted_palette_tags[5], tint_tag_stale);
    // ... so the next frame-tint request rebuilds through the frame tint's
    // own rows, not the shared ones.
    global_tint = dusk;
    EXPECT_EQ(tinted_palette(5 * 512)->colour[0], dusk_white);
    EXPECT_EQ(tint_rows.blue[31], 15);  // the shared rows are left as set
}

TEST_F(TintCache, OtherPalettesKeepTheirCopies) {
    global_tint = packed_tint(-40, -40, -40);
    tinted_palette(0);
    tinted_palette(255 * 512);
    EXPECT_EQ(tinted_palette_tags[0], global_tint);
    EXPECT_EQ(tinted_palette_tags[255], global_tint);
    EXPECT_EQ(tinted_palette_tags[1], 0u);
}

TEST_F(TintCache, BadOffsetsNamePaletteZero) {
    global_tint = 0;
    EXPECT_EQ(tinted_palette(256 * 512), &block[0]);
    EXPECT_EQ(tinted_palette(0xFFFFFFFF), &block[0]);
    EXPECT_EQ(tinted_palette(513), &block[0]);
    global_tint = packed_tint(-10, -10, -10);
    EXPECT_EQ(tinted_palette(300 * 512), &tinted_palettes[0]);
    EXPECT_EQ(retint_palette(1u << 30), &tinted_palettes[0]);
}

TEST(Tint, SetTintSelectsDarkenOrBrightenRows) {
    for (i32 format : {rgb565, rgb555}) {
        colour_format::scope s(format);
        set_tint(-50, 20, 0);
        const u16 colours[2] = {pack(31, format == rgb565 ? 63 : 31, 31), 0};
        u16 out[2];
        tint_colours(colours, out, 2, tint_rows);
        // Red halved, green 20 % up (already full), blue unchanged.
        EXPECT_EQ(out[0], pack(15, format == rgb565 ? 63 : 31, 31)) << format;
        // Black: green 20 % toward full, 63 x 0.2000000179 = 12 (31 -> 6).
        EXPECT_EQ(out[1], pack(0, format == rgb565 ? 12 : 6, 0)) << format;
        // Levels beyond the tables take the nearest end.
        set_tint(-150, 150, 0);
        tint_colours(colours + 1, out, 1, tint_rows);
        EXPECT_EQ(out[0], pack(0, format == rgb565 ? 62 : 30, 0)) << format;
        set_tint(0, 0, 0);
    }
}

TEST(Tint, FiveFiveFiveColoursWithTheTopBitStayInTheTables) {
    colour_format::scope s(rgb555);
    set_tint(0, 0, 0);
    const u16 colour = 0x8000 | pack(31, 31, 31);
    u16 out;
    tint_colours(&colour, &out, 1, tint_rows);
    EXPECT_EQ(out, pack(31, 31, 31));
}

}  // namespace

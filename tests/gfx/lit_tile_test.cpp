/*
 * Exercises draw_lit_tile, which draws up to two 8-bit run-length layers through four-byte
 * component palettes onto a 16-bit surface, lit by the global tint, by set_tile_light and by a
 * per-pixel light mask. It also exercises draw_light_spot, which brightens a surface under an
 * 8-bit map. Results are checked against the plain draw_sprite8 path, against hand-worked packed
 * colours, against clipping at every edge, and against layer order. Each test picks its pixel
 * format with a colour_format::scope. The fixture resets both tints afterwards, so no tint carries
 * into the next test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/lit_tile.h"
#include "gfx/picture_store.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "support/colour_format.h"
#include "support/span_sprites.h"

using colour_format::pack;
using colour_format::rgb555;
using colour_format::rgb565;
namespace ss = span_sprites;

namespace {

// Each channel offset keeps only its low byte, so a negative offset such as -50 is stored as its
// two's-complement byte. Blue goes in bits 0 to 7, green in 8 to 15 and red in 16 to 23.
u32 packed_tint(i32 red, i32 green, i32 blue) {
    return static_cast<u32>(static_cast<u8>(blue)) | static_cast<u32>(static_cast<u8>(green)) << 8 |
           static_cast<u32>(static_cast<u8>(red)) << 16;
}

// The pointer aims into the vector's storage, so the encoded bytes must outlive every draw that
// reads it.
const rle_sprite8* as_sprite(const std::vector<u8>& bytes) {
    return reinterpret_cast<const rle_sprite8*>(bytes.data());
}

// A component palette: index 'a' + k has blue k + 1, green k + 2, red k + 3;
// 'w' is full white, 'z' pure black, 'm' blue 10, green 10, red 10.
struct component_palette {
    // Each index holds four bytes: blue, green, red and an unused fourth byte. Zero-initialisation
    // leaves every index that is never set at black.
    u8 quads[256][4] = {};
    component_palette() {
        // The loop covers 'a' to 't'. That range includes 'm', so set('m') must come after it to
        // override the loop's value.
        for (int k = 0; k < 20; ++k) set('a' + k, k + 1, k + 2, k + 3);
        set('w', 31, 31, 31);
        set('z', 0, 0, 0);
        set('m', 10, 10, 10);
    }
    void set(int index, int blue, int green, int red) {
        quads[index][0] = static_cast<u8>(blue);
        quads[index][1] = static_cast<u8>(green);
        quads[index][2] = static_cast<u8>(red);
    }
    // The 256 entries are contiguous, so this one pointer reaches the whole 1024-byte component
    // palette that draw_lit_tile reads.
    const u8* data() const { return quads[0]; }
    // The same colours as an ordinary palette in the display format.
    palette16 display() const {
        palette16 p{};
        // Green has six bits in 5:6:5, so the component green is doubled there. For example, 'm'
        // with green 10 becomes pack(10, 20, 10) in 5:6:5.
        const bool wide = pixel_format == rgb565;
        for (int i = 0; i < 256; ++i)
            p.colour[i] = pack(quads[i][2], wide ? 2 * quads[i][1] : quads[i][1], quads[i][0]);
        return p;
    }
};

struct light_mask {
    // There is one level per tile pixel, stored row-major with a stride of tile_width. Zero is the
    // unlit level the tests start from.
    u8 levels[tile_height * tile_width] = {};
    void set(int x, int y, u8 m) { levels[y * tile_width + x] = m; }
};

class LitTile : public ::testing::Test {
protected:
    // Both the tint value and set_tint are reset, so the next test starts untinted whatever this
    // one set.
    void TearDown() override {
        global_tint = 0;
        set_tint(0, 0, 0);
    }
    component_palette palette;
    light_mask mask;
};

TEST_F(LitTile, ByDayUnlitTilesLookLikeThePlainSprite) {
    for (i32 format : {rgb565, rgb555}) {
        // display() reads pixel_format, so the palette must be converted inside this scope, once
        // per format.
        colour_format::scope s(format);
        global_tint = 0;
        set_tile_light(0, 0);
        const auto layer = ss::sprite8({"abcd.efg", "..hijklm", "w.z.abc"});
        const palette16 display = palette.display();
        // Both surfaces start at the same fill value, so pixels that either path skips stay equal.
        colour_format::surface lit(160, 80, 0x1234);
        // Null second layer and palette mean only the first layer is drawn, with its top-left
        // corner at (20, 5).
        draw_lit_tile(lit.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 20, 5);
        colour_format::surface plain(160, 80, 0x1234);
        draw_sprite8(plain.data(), as_sprite(layer), &display, 20, 5);
        // Alike everywhere but at the pure black pixel, which the lit path skips.
        EXPECT_EQ(lit.at(22, 7), 0x1234);
        // Row 2 of the layer, "w.z.abc", lands on y = 7, and its 'z' lands on x = 20 + 2 = 22. The
        // plain path writes black there, so that pixel is reset before the whole surfaces are
        // compared.
        plain.at(22, 7) = 0x1234;
        EXPECT_EQ(lit.pixels, plain.pixels) << format;
    }
}

TEST_F(LitTile, NightTintAndLightLevels565) {
    colour_format::scope s(rgb565);
    // All three channels are lowered by 50.
    global_tint = packed_tint(-50, -50, -50);
    set_tile_light(0, 0);
    mask.set(1, 0, 10);
    mask.set(2, 0, 31);
    mask.set(3, 0, 60);  // beyond the mask levels: unlit
    const auto layer = ss::sprite8({"wwww"});
    colour_format::surface out(120, 64, 0);
    draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 0, 0);
    // m = 0: the tint alone halves white to 15/31/15.
    EXPECT_EQ(out.at(0, 0), 0x7BEF);
    // m = 10: green and red from darken row 40 (62 -> 37, 31 -> 18), blue still 15.
    EXPECT_EQ(out.at(1, 0), 0x94AF);
    // m = 31: darken row 19 (62 -> 50, 31 -> 25).
    EXPECT_EQ(out.at(2, 0), 0xCE4F);
    // A mask level of 60 gives the same result as level 0.
    EXPECT_EQ(out.at(3, 0), 0x7BEF);
}

TEST_F(LitTile, FlickerBrightensWhereTheMaskIsLit) {
    colour_format::scope s(rgb565);
    global_tint = 0;
    // This is the same per-tile light as the following tests, and their worked brightenings follow
    // from it.
    set_tile_light(50, 20);
    mask.set(0, 0, 5);
    const auto layer = ss::sprite8({"mm"});
    colour_format::surface out(120, 64, 0);
    draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 0, 0);
    // Green 2 x 10 = 20 brightened 20 % to 28, red 10 brightened 50 % to 20
    // (21 x 0.49999979 = 10.49...), blue 10 as it was.
    EXPECT_EQ(out.at(0, 0), 0xA38A);
    // Mask level 0 gets no flicker, so this pixel is 'm' exactly as the display palette gives it.
    EXPECT_EQ(out.at(1, 0), pack(10, 20, 10));  // unlit: no flicker
}

TEST_F(LitTile, LightLevelAtOrAboveTheTintLeavesGreenAndRedUndarkened) {
    colour_format::scope s(rgb565);
    global_tint = packed_tint(-20, -20, -20);
    set_tile_light(50, 20);
    mask.set(0, 0, 25);  // -20 + 25 >= 0
    mask.set(1, 0, 5);   // -20 + 5: darken row 15
    const auto layer = ss::sprite8({"mm"});
    colour_format::surface out(120, 64, 0);
    draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 0, 0);
    EXPECT_EQ(out.at(0, 0), 0xA387);  // green 28, red 20 as brightened; blue 10 -> 7
    EXPECT_EQ(out.at(1, 0), 0x8AE7);  // green 28 -> 23, red 20 -> 17
}

TEST_F(LitTile, FiveFiveFiveLitPixels) {
    colour_format::scope s(rgb555);
    global_tint = 0;
    set_tile_light(50, 20);
    mask.set(0, 0, 5);
    const auto layer = ss::sprite8({"m"});
    colour_format::surface out(120, 64, 0);
    draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 0, 0);
    // Green 10 brightened 20 %: 21 x 0.2000000179 = 4.2 -> 14; red 20 as in 5:6:5.
    EXPECT_EQ(out.at(0, 0), pack(20, 14, 10));
}

// 'a' is a run of four and ".bb" leaves x = 0 transparent and ends after x = 2. The expected
// pixels below follow from these layers.
TEST_F(LitTile, SecondLayerCoversTheFirstAndAloneShowsOnlyItself) {
    colour_format::scope s(rgb565);
    global_tint = 0;
    set_tile_light(0, 0);
    const auto under = ss::sprite8({"aaaa"});
    const auto over = ss::sprite8({".bb"});
    const palette16 display = palette.display();
    colour_format::surface both(120, 64, 0x5555);
    draw_lit_tile(both.data(), as_sprite(under), palette.data(), as_sprite(over), palette.data(), mask.levels, 0, 0);
    // x = 0 is transparent in the second layer, so the first layer shows through.
    EXPECT_EQ(both.at(0, 0), display.colour[u8{'a'}]);
    EXPECT_EQ(both.at(1, 0), display.colour[u8{'b'}]);
    EXPECT_EQ(both.at(3, 0), display.colour[u8{'a'}]);
    // Neither layer reaches x = 4, so the fill remains.
    EXPECT_EQ(both.at(4, 0), 0x5555);

    colour_format::surface second(120, 64, 0x5555);
    draw_lit_tile(second.data(), nullptr, nullptr, as_sprite(over), palette.data(), mask.levels, 0, 0);
    // With no first layer, the transparent pixel and everything past the second layer's runs keep
    // the fill.
    EXPECT_EQ(second.at(0, 0), 0x5555);
    EXPECT_EQ(second.at(1, 0), display.colour[u8{'b'}]);
    EXPECT_EQ(second.at(3, 0), 0x5555);
}

TEST_F(LitTile, ClippedAtEveryEdge) {
    colour_format::scope s(rgb565);
    global_tint = 0;
    set_tile_light(0, 0);
    // Every pixel of the tile is 'a', so any clipped-away pixel would show up as a zero.
    const auto layer = ss::sprite8(ss::rows(tile_height, std::string(tile_width, 'a')));
    const u16 a = palette.display().colour[u8{'a'}];
    struct placement {
        i32 x, y;
    };
    // Each placement pushes the tile off at least one edge; at (139, 79) only the surface's last
    // pixel is covered.
    for (const placement p : {placement{-100, -60}, placement{50, 40}, placement{-113, 0}, placement{139, 79}}) {
        colour_format::surface out(140, 80, 0);
        draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, p.x, p.y);
        for (i32 y = 0; y < out.height; ++y)
            for (i32 x = 0; x < out.width; ++x) {
                // The expected region is the tile's rectangle intersected with the surface. Every
                // pixel outside it must still be 0.
                const bool inside = x >= p.x && x < p.x + tile_width && y >= p.y && y < p.y + tile_height;
                ASSERT_EQ(out.at(x, y), inside ? a : 0) << p.x << "," << p.y << " at " << x << "," << y;
            }
    }
    colour_format::surface out(140, 80, 0);
    // x = 140 starts just past the right edge, and y = -64 puts the tile above the top. The test
    // expects neither draw to change anything.
    draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 140, 0);
    draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 0, -64);
    EXPECT_EQ(out.pixels, std::vector<u16>(140 * 80, 0));
}

TEST_F(LitTile, OversizedLayersStopAtTheTile) {
    colour_format::scope s(rgb565);
    global_tint = 0;
    set_tile_light(0, 0);
    // 120 wide and 70 high, one literal run per row longer than the tile.
    const auto layer = ss::sprite8(ss::rows(70, std::string(120, 'a')));
    colour_format::surface out(200, 100, 0);
    draw_lit_tile(out.data(), as_sprite(layer), palette.data(), nullptr, nullptr, mask.levels, 0, 0);
    // (113, 63) is the last pixel drawn. Column 114 and row 64 stay empty, so the layer's extra
    // width and height are cut at the tile.
    EXPECT_NE(out.at(113, 63), 0);
    EXPECT_EQ(out.at(114, 0), 0);
    EXPECT_EQ(out.at(0, 64), 0);
}

TEST(LightSpot, BrightensRedAndGreenOnly) {
    for (i32 format : {rgb565, rgb555}) {
        colour_format::scope s(format);
        const bool wide = format == rgb565;
        // The fill is red 10, green 20 and blue 5, in pack's red, green, blue order.
        const u16 d = pack(10, 20, 5);
        colour_format::surface out(8, 8, d);
        // The map is 4 wide and 3 high. Entry (2, 1) lands on surface (3 + 2, 2 + 1) = (5, 3).
        // Entry (3, 2) lands on (6, 4) and must leave it unchanged.
        u8 map[4 * 3] = {};
        map[1 * 4 + 2] = 50;
        map[2 * 4 + 3] = 120;  // beyond the tables: no light
        draw_light_spot(out.data(), map, 3, 2, 4, 3);
        // Green 20 brightened 50 %: (63 - 20) x 0.49999979 -> 21 in 5:6:5,
        // (31 - 20) x ... -> 5 in 5:5:5; red (31 - 10) x ... -> 10.
        EXPECT_EQ(out.at(5, 3), pack(20, wide ? 41 : 25, 5)) << format;
        // The one lit pixel is reset, so the comparison shows that no other pixel changed.
        out.at(5, 3) = d;
        EXPECT_EQ(out.pixels, std::vector<u16>(64, d)) << format;
    }
}

TEST(LightSpot, ZeroMapChangesNothingAndEdgesClip) {
    colour_format::scope s(rgb565);
    colour_format::surface out(8, 8, 0x0841);
    u8 zeros[64 * 43] = {};
    // The map of zeros is far larger than the surface and placed at (-10, -10), so drawing it must
    // only clip and change nothing.
    draw_light_spot(out.data(), zeros, -10, -10, 64, 43);
    EXPECT_EQ(out.pixels, std::vector<u16>(64, 0x0841));
    // A full map half off the top-left corner lights only the visible part.
    u8 full[4 * 4];
    std::memset(full, 99, sizeof full);
    // The 4 x 4 map at (-2, -2) covers surface columns and rows 0 and 1 only.
    draw_light_spot(out.data(), full, -2, -2, 4, 4);
    for (i32 y = 0; y < 8; ++y)
        for (i32 x = 0; x < 8; ++x) EXPECT_EQ(out.at(x, y) != 0x0841, x < 2 && y < 2) << x << "," << y;
}

// Every colour under every light level, once through the rows the spots
// keep per level and once through the tables themselves.
TEST(LightSpot, KeptRowsLightEveryColourAsTheTablesDo) {
    for (i32 format : {rgb565, rgb555}) {
        colour_format::scope s(format);
        const i32 colours = format == rgb565 ? 65536 : 32768;
        std::vector<u8> map(256 * 256);
        // Levels from 0 to 102 include values like those that change nothing and those that
        // brighten.
        for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<u8>(i * 7 % 103);  // 0 to 102
        colour_format::surface kept(256, 256, 0), direct(256, 256, 0);
        // Every colour value the format allows appears. In 5:5:5 the values cycle twice over the
        // 65536 pixels.
        for (i32 i = 0; i < 65536; ++i) kept.pixels[i] = direct.pixels[i] = static_cast<u16>(i % colours);
        draw_light_spot(kept.data(), map.data(), 0, 0, 256, 256);
        // With keep_pictures off, the second draw takes the direct path. It is set back on
        // afterwards because the other tests run with it on.
        keep_pictures = false;
        draw_light_spot(direct.data(), map.data(), 0, 0, 256, 256);
        keep_pictures = true;
        EXPECT_EQ(kept.pixels, direct.pixels) << format;
    }
}

}  // namespace

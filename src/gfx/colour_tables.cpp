#include "gfx/colour_tables.h"

#include <cstring>

#include "gfx/display.h"
#include "gfx/picture_store.h"

u16 glow_blue[32][32];
u16 band_colour;
u16 half_colour_table[65536];
u8 glow_weights[65536];
u16 glow_red_green[65536];
u16 blue_darken[tint_level_count][32];
u16 green_darken[tint_level_count][64];
u16 red_darken[tint_level_count][32];
u16 blue_brighten[tint_level_count][32];
u16 green_brighten[tint_level_count][64];
u16 red_brighten[tint_level_count][32];
u8 tile_component_palettes[tile_palette_count][256][4];

namespace {

bool is_565() { return pixel_format == 16; }

// Where a format's components sit, and how many colours and green steps it has.
struct colour_layout {
    i32 red_shift;
    i32 green_mask;  // 63 or 31
    u32 colour_count;
};

colour_layout layout() {
    if (is_565()) return {11, 63, 65536};
    return {10, 31, 32768};
}

}  // namespace

float tint_fraction(i32 level) {
    // 0.01 added level by level in single precision, not level / 100: the
    // accumulated rounding is part of the tables' contents.
    float f = 0.0f;
    for (i32 i = 0; i < level; ++i) f += 0.01f;
    return f;
}

void build_glow_blue() {
    for (i32 b = 0; b < 32; ++b)
        for (i32 a = 0; a < 32; ++a) glow_blue[b][a] = static_cast<u16>(b * a / 32);
}

void build_band_colour() { band_colour = is_565() ? 0x07E0 : 0x03E0; }

// Each builder first clears its table, so that what it holds depends on the
// pixel format alone (entries a format does not use stay 0).
void build_half_colour_table() {
    std::memset(half_colour_table, 0, sizeof half_colour_table);
    const colour_layout c = layout();
    for (u32 p = 0; p < c.colour_count; ++p) {
        const u32 red = (p >> c.red_shift) & 31;
        const u32 green = (p >> 5) & c.green_mask;
        const u32 blue = p & 31;
        half_colour_table[p] =
            static_cast<u16>(((red >> 1) << c.red_shift) | ((green >> 1) << 5) | (blue >> 1));
    }
}

void build_glow_weights() {
    std::memset(glow_weights, 0, sizeof glow_weights);
    const colour_layout c = layout();
    const u32 green_to_8 = is_565() ? 4 : 8;
    // Walk every colour in increasing order: a later colour that premultiplies
    // to the same value overwrites the weight an earlier one wrote.
    for (u32 p = 0; p < c.colour_count; ++p) {
        const u32 red = (p >> c.red_shift) & 31;
        const u32 green = (p >> 5) & c.green_mask;
        const u32 blue = p & 31;
        const u32 brightness = (2 * red * 8 + green * green_to_8 + blue * 8) / 32;
        const u32 m = ((red * brightness / 32) << c.red_shift) | ((green * brightness / 32) << 5) |
                      (blue * brightness / 32);
        glow_weights[m] = static_cast<u8>(32 - brightness);
    }
}

void build_glow_red_green() {
    std::memset(glow_red_green, 0, sizeof glow_red_green);
    const colour_layout c = layout();
    // Clearing the lowest bit of the red and green products keeps the sum
    // with the premultiplied source inside each colour field.
    const u32 green_keep = is_565() ? 0x3E : 0x1E;
    for (u32 i = 0; i < c.colour_count; ++i) {
        const u32 a = i & 31;
        const u32 red = (i >> c.red_shift) & 31;
        const u32 green = (i >> 5) & c.green_mask;
        glow_red_green[i] = static_cast<u16>((((red * a / 32) & 0x1E) << c.red_shift) |
                                             (((green * a / 32) & green_keep) << 5));
    }
}

namespace {

// trunc((1 - f) * v): exact in double, since f is a single-precision value.
u16 darkened(double f, i32 v) { return static_cast<u16>((1.0 - f) * v); }
// trunc((top - v) * f) + v.
u16 brightened(double f, i32 v, i32 top) { return static_cast<u16>(static_cast<i32>((top - v) * f) + v); }

void build_tint_level(i32 level, double f, const colour_layout& c) {
    for (i32 v = 0; v < 32; ++v) {
        blue_darken[level][v] = darkened(f, v);
        red_darken[level][v] = static_cast<u16>(darkened(f, v) << c.red_shift);
        blue_brighten[level][v] = brightened(f, v, 31);
        red_brighten[level][v] = static_cast<u16>(brightened(f, v, 31) << c.red_shift);
    }
    for (i32 g = 0; g <= c.green_mask; ++g) {
        green_darken[level][g] = static_cast<u16>(darkened(f, g) << 5);
        green_brighten[level][g] = static_cast<u16>(brightened(f, g, c.green_mask) << 5);
    }
}

}  // namespace

void build_tint_tables() {
    forget_kept_pictures();  // they were made through the old tables
    std::memset(green_darken, 0, sizeof green_darken);
    std::memset(green_brighten, 0, sizeof green_brighten);
    const colour_layout c = layout();
    for (i32 level = 0; level < tint_level_count; ++level) build_tint_level(level, tint_fraction(level), c);
}

void build_colour_tables() {
    build_glow_blue();
    build_band_colour();
    build_half_colour_table();
    build_glow_weights();
    build_glow_red_green();
    build_tint_tables();
}

void unpack_tile_component_palettes(const u16* colour_block) {
    forget_kept_pictures();  // terrain made from the old palettes
    for (i32 k = 0; k < tile_palette_count; ++k) {
        const u16* palette = colour_block + (tile_palette_first + k) * 256;
        for (i32 i = 0; i < 256; ++i) {
            const u16 p = palette[i];
            u8* quad = tile_component_palettes[k][i];
            quad[0] = static_cast<u8>(p & 31);
            quad[1] = static_cast<u8>((p >> 5) & 31);
            quad[2] = static_cast<u8>((p >> 10) & 31);
            quad[3] = 0;
        }
    }
}

const u8* tile_component_palette(u32 palette_offset) {
    const u32 k = palette_offset / 512 - tile_palette_first;  // wraps high below 11
    if (k >= static_cast<u32>(tile_palette_count)) return nullptr;
    return tile_component_palettes[k][0];
}

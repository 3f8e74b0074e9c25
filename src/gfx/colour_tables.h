#pragma once
// Colour tables: every colour effect of the renderer (tints, translucency,
// flame glow, lit terrain) is a lookup in these tables, built once for the
// display's pixel format so that no blitter multiplies per pixel.
#include "base/types.h"

constexpr i32 tint_level_count = 100;  // levels 0 to 99
constexpr i32 tile_palette_first = 11;  // colour-block palettes 11 to 18 hold the terrain tiles
constexpr i32 tile_palette_count = 8;

// glow_blue[b][a] = trunc(b * a / 32): a destination blue weighted by a/32.
extern u16 glow_blue[32][32];
// The rubber band's pure green.
extern u16 band_colour;
// Each colour with every component halved, in position (5:5:5: lower half only).
extern u16 half_colour_table[65536];
// For a premultiplied glow colour, the weight 32 - L the destination keeps.
extern u8 glow_weights[65536];
// [(d & 0xFFE0) + a]: d's red and green weighted by a/32, lowest bit cleared.
extern u16 glow_red_green[65536];

// The six tint tables: [level][component] -> the tinted component, in position.
// Green rows hold 64 entries (5:6:5); in 5:5:5 only the first 32 are filled.
extern u16 blue_darken[tint_level_count][32];
extern u16 green_darken[tint_level_count][64];
extern u16 red_darken[tint_level_count][32];
extern u16 blue_brighten[tint_level_count][32];
extern u16 green_brighten[tint_level_count][64];
extern u16 red_brighten[tint_level_count][32];

// Terrain palettes 11-18 as {blue, green, red, 0} bytes of 5-bit components,
// taken from the stored 5:5:5 colours before any conversion.
extern u8 tile_component_palettes[tile_palette_count][256][4];

// The fraction of tint level i: the single-precision running sum of 0.01,
// which is not i / 100 (f(50) is 0.49999979...).
float tint_fraction(i32 level);

// The builders, in the order start-up runs them (the 5:6:5 font conversion
// goes between the half-colour table and the glow weights). They read
// `pixel_format`.
void build_glow_blue();
void build_band_colour();
void build_half_colour_table();
void build_glow_weights();
void build_glow_red_green();
void build_tint_tables();
// All of the above in order, for callers that convert no fonts in between.
void build_colour_tables();

// Unpacks palettes 11-18 of the stored (still 5:5:5) colour block of 65,536
// colours into `tile_component_palettes`.
void unpack_tile_component_palettes(const u16* colour_block);

// The component palette of a terrain layer drawn with the palette at
// `palette_offset`; null when that is not one of palettes 11-18.
const u8* tile_component_palette(u32 palette_offset);

#pragma once
// Lit terrain tiles, light spots and the water ripple: effects that work on
// colour components or whole blocks rather than on sprites.
#include "base/types.h"
#include "gfx/picture.h"

constexpr i32 tile_width = 114;
constexpr i32 tile_height = 64;
constexpr i32 tile_light_levels = 32;  // mask levels 0 to 31
constexpr i32 water_size = 256;

// Tile scratch: one tile's decoded pixels as {blue, green, red, 0}; 0 = transparent.
extern u32 tile_scratch[tile_height * tile_width];

// The rows `set_tile_light` prepares for the lit tiles: per light level m the
// green and red darken rows left of the night tint, and per 5-bit component
// value what the flicker brightening makes of it (unshifted).
extern const u16* green_light_rows[tile_light_levels];
extern const u16* red_light_rows[tile_light_levels];
extern u16 green_light_index[32];
extern u16 red_light_index[32];
// The two combined, per light level 1-31: the finished green and red of
// each 5-bit tile component.
extern u16 green_lit[tile_light_levels][32];
extern u16 red_lit[tile_light_levels][32];

// The water: the texture drawn once per location, the frame rippled from it
// each frame; `ripple_table`'s upper 16 bits are the displacement in pixels.
extern u16 water_texture[water_size][water_size];
extern u16 water_frame[water_size][water_size];
extern i32 ripple_table[256];
extern i32 ripple_phase;
extern i32 ripple_scroll;

// Prepares the lighting rows for the current `global_tint` and the frame's
// flicker levels (0 to 99).
void set_tile_light(i32 red_level, i32 green_level);
// What `set_tile_light` last prepared the rows for.
struct tile_light_setting {
    u32 tint;
    i32 red_level;
    i32 green_level;
};
extern tile_light_setting tile_light_prepared;
// Draws one 114 x 64 tile with its top-left at (x, y), clipped; a layer or
// palette may be null (that layer is not drawn). mask: 114 x 64 light levels
// (null: unlit).
void draw_lit_tile(u16* surface, const rle_sprite8* layer1, const u8* palette1,
                   const rle_sprite8* layer2, const u8* palette2, const u8* mask,
                   i32 x, i32 y);
// Writes what draw_lit_tile would draw at (0, 0) on an unclipped surface
// into buffer (room bytes) as a 114 x 64 row_picture: drawing it with
// draw_row_picture anywhere gives the same pixels as draw_lit_tile there, as
// long as the lighting rows stay as they are. Returns its length, 0 when it
// does not fit.
u32 build_lit_tile(u8* buffer, u32 room, const rle_sprite8* layer1, const u8* palette1,
                   const rle_sprite8* layer2, const u8* palette2, const u8* mask);
// Writes the layer's opaque pixels into the tile scratch as component quadruples.
void tile_decode_layer(const rle_sprite8* layer, const u8* palette);
// Brightens red and green under a w x h light map (levels 0 to 99), clipped.
void draw_light_spot(u16* surface, const u8* map, i32 x, i32 y, i32 w, i32 h);
// Fills `water_frame` from `water_texture` with the ripple.
void water_ripple();
// The same, then rotates every row right by `ripple_scroll` pixels.
void water_ripple_scroll();

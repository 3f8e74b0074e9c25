#include "gfx/lit_tile.h"

#include <cstring>

#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/picture_store.h"
#include "gfx/row_picture.h"
#include "gfx/tint.h"

u32 tile_scratch[tile_height * tile_width];
const u16* green_light_rows[tile_light_levels] = {};
const u16* red_light_rows[tile_light_levels] = {};
u16 green_light_index[32];
u16 red_light_index[32];
u16 green_lit[tile_light_levels][32];
u16 red_lit[tile_light_levels][32];
tile_light_setting tile_light_prepared;

u16 water_texture[water_size][water_size];
u16 water_frame[water_size][water_size];
i32 ripple_table[256];
i32 ripple_phase;
i32 ripple_scroll;

namespace {

constexpr i32 top_level = tint_level_count - 1;

bool is_565() { return pixel_format == 16; }

i32 clamp(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// A component level of `global_tint`: blue byte 0, green 1, red 2.
i32 frame_tint_level(i32 byte) { return clamp(static_cast<i8>(global_tint >> (8 * byte)), -top_level, top_level); }

}  // namespace

// ------------------------------------------------------------ lit terrain

void set_tile_light(i32 red_level, i32 green_level) {
    tile_light_prepared = {global_tint, red_level, green_level};
    const i32 green_tint = frame_tint_level(1);
    const i32 red_tint = frame_tint_level(2);
    tint_rows = tint_rows_for(red_tint, green_tint, frame_tint_level(0));
    // A lit place is darkened only by what is left of the night once its
    // light level m is added; from m = -t on it is not darkened at all.
    for (i32 m = 0; m < tile_light_levels; ++m) {
        green_light_rows[m] = green_darken[clamp(-(green_tint + m), 0, top_level)];
        red_light_rows[m] = red_darken[clamp(-(red_tint + m), 0, top_level)];
    }
    // What the flicker brightening makes of each 5-bit tile component,
    // unshifted, to index the light rows.
    const u16* green_up = green_brighten[clamp(green_level, 0, top_level)];
    const u16* red_up = red_brighten[clamp(red_level, 0, top_level)];
    const i32 red_shift = is_565() ? 11 : 10;
    for (i32 v = 0; v < 32; ++v) {
        green_light_index[v] = is_565() ? static_cast<u16>((green_up[2 * v] >> 5) & 0x3F)
                                        : static_cast<u16>((green_up[v] >> 5) & 0x1F);
        red_light_index[v] = static_cast<u16>((red_up[v] >> red_shift) & 0x1F);
    }
    for (i32 m = 1; m < tile_light_levels; ++m)
        for (i32 v = 0; v < 32; ++v) {
            green_lit[m][v] = green_light_rows[m][green_light_index[v]];
            red_lit[m][v] = red_light_rows[m][red_light_index[v]];
        }
}

void tile_decode_layer(const rle_sprite8* layer, const u8* palette) {
    if (layer == nullptr || palette == nullptr) return;
    // Runs and rows stop at the layer's own size and at the scratch's.
    const i32 right = layer->width < tile_width ? layer->width : tile_width;
    const i32 rows = layer->height < tile_height ? layer->height : tile_height;
    const u8* codes = sprite_stream(layer);
    for (i32 r = 0; r < rows; ++r) {
        const u8* end = codes + sprite_row_bytes(layer, r);
        u32* line = tile_scratch + r * tile_width;
        for_each_literal_run<1>(codes, end, right, [&](i32 column, i32 n, const u8* pixels) {
            for (i32 i = 0; i < n; ++i) std::memcpy(&line[column + i], palette + 4 * pixels[i], 4);
            return true;
        });
        codes = end;
    }
}

namespace {

// The rows one lit tile is drawn through: per light level the finished green
// and red of each 5-bit component (level 0 the plain night tint of the
// moment), and the blue row.
struct lit_rows {
    const u16* blue;
    const u16* greens[tile_light_levels];
    const u16* reds[tile_light_levels];
    u16 green_unlit[32];
    u16 red_unlit[32];
};

void prepare_lit_rows(lit_rows& rows) {
    const bool wide_green = is_565();
    for (i32 v = 0; v < 32; ++v) {
        rows.green_unlit[v] = tint_rows.green[wide_green ? 2 * v : v];
        rows.red_unlit[v] = tint_rows.red[v];
    }
    rows.greens[0] = rows.green_unlit;
    rows.reds[0] = rows.red_unlit;
    for (i32 m = 1; m < tile_light_levels; ++m) {
        rows.greens[m] = green_lit[m];
        rows.reds[m] = red_lit[m];
    }
    rows.blue = tint_rows.blue;
}

void decode_tile(const rle_sprite8* layer1, const u8* palette1, const rle_sprite8* layer2, const u8* palette2) {
    std::memset(tile_scratch, 0, sizeof tile_scratch);
    tile_decode_layer(layer1, palette1);
    tile_decode_layer(layer2, palette2);
}

// The light level at column c of a mask row; no mask, or a level beyond the
// table, reads as unlit.
i32 light_level(const u8* levels, i32 c) {
    return levels != nullptr && levels[c] < tile_light_levels ? levels[c] : 0;
}

u16 lit_pixel(const lit_rows& rows, u32 quad, i32 m) {
    return static_cast<u16>(rows.blue[quad & 0x1F] | rows.greens[m][(quad >> 8) & 0x1F] |
                            rows.reds[m][(quad >> 16) & 0x1F]);
}

}  // namespace

void draw_lit_tile(u16* surface, const rle_sprite8* layer1, const u8* palette1, const rle_sprite8* layer2,
                   const u8* palette2, const u8* mask, i32 x, i32 y) {
    visible_area area;
    if (!clip_area(x, y, tile_width, tile_height, area)) return;
    decode_tile(layer1, palette1, layer2, palette2);
    lit_rows rows;
    prepare_lit_rows(rows);
    for (i32 r = area.top_cut; r < area.top_cut + area.height; ++r) {
        const u32* scratch = tile_scratch + r * tile_width;
        const u8* levels = mask != nullptr ? mask + r * tile_width : nullptr;
        u16* line = surface + static_cast<i64>(y + r) * surface_width + x;
        for (i32 c = area.left_cut; c < area.left_cut + area.width; ++c)
            if (scratch[c] != 0) line[c] = lit_pixel(rows, scratch[c], light_level(levels, c));  // 0: transparent
    }
}

u32 build_lit_tile(u8* buffer, u32 room, const rle_sprite8* layer1, const u8* palette1, const rle_sprite8* layer2,
                   const u8* palette2, const u8* mask) {
    decode_tile(layer1, palette1, layer2, palette2);
    lit_rows rows;
    prepare_lit_rows(rows);
    return build_row_picture(buffer, room, tile_width, tile_height, [&](i32 r, u16* colours, u8* opaque) {
        const u32* scratch = tile_scratch + r * tile_width;
        const u8* levels = mask != nullptr ? mask + r * tile_width : nullptr;
        for (i32 c = 0; c < tile_width; ++c) {
            if (scratch[c] == 0) continue;
            colours[c] = lit_pixel(rows, scratch[c], light_level(levels, c));
            opaque[c] = 1;
        }
    });
}

// -------------------------------------------------------------- light spots

namespace {

// What the light of each level makes of a colour's red and green, found by
// the colour's bits above blue (in 5:5:5 bit 15 too, which the light drops):
// one lookup a pixel instead of two. The rows are made together the first
// time a spot is lit after the colour tables were built.
constexpr i32 spot_row_size = 2048;
u16 spot_rows[tint_level_count][spot_row_size];
u32 spot_rows_generation = ~0u;

void make_spot_rows_if_stale() {
    if (spot_rows_generation == kept_picture_generation) return;
    spot_rows_generation = kept_picture_generation;
    const bool wide = is_565();
    for (i32 level = 0; level < tint_level_count; ++level)
        for (i32 i = 0; i < spot_row_size; ++i) {
            const i32 green = wide ? i & 0x3F : i & 0x1F;
            const i32 red = wide ? i >> 6 : (i >> 5) & 0x1F;
            spot_rows[level][i] = static_cast<u16>(green_brighten[level][green] | red_brighten[level][red]);
        }
}

u16 lit_by_tables(u16 d, i32 level) {
    const i32 red_shift = is_565() ? 11 : 10;
    const u16 green_mask = is_565() ? 0x3F : 0x1F;
    return static_cast<u16>(green_brighten[level][(d >> 5) & green_mask] | red_brighten[level][(d >> red_shift) & 0x1F] |
                            (d & 0x1F));
}

}  // namespace

void draw_light_spot(u16* surface, const u8* map, i32 x, i32 y, i32 w, i32 h) {
    visible_area area;
    if (!clip_area(x, y, w, h, area)) return;
    // Levels beyond the tables read as no light, like level 0.
    auto lit = [](i32 level) { return static_cast<u32>(level - 1) < static_cast<u32>(top_level); };
    auto for_each_row = [&](auto&& row) {
        for (i32 r = area.top_cut; r < area.top_cut + area.height; ++r)
            row(map + static_cast<i64>(r) * w + area.left_cut,
                surface + static_cast<i64>(y + r) * surface_width + x + area.left_cut);
    };
    if (!keep_pictures) {  // every pixel through the tables themselves
        for_each_row([&](const u8* levels, u16* line) {
            for (i32 c = 0; c < area.width; ++c)
                if (lit(levels[c])) line[c] = lit_by_tables(line[c], levels[c]);
        });
        return;
    }
    make_spot_rows_if_stale();
    for_each_row([&](const u8* levels, u16* line) {
        for (i32 c = 0; c < area.width; ++c) {
            if (!lit(levels[c])) continue;
            const u16 d = line[c];
            line[c] = static_cast<u16>(spot_rows[levels[c]][(d >> 5) & (spot_row_size - 1)] | (d & 0x1F));
        }
    });
}

// -------------------------------------------------------------------- water

namespace {

// The displacements the location's table gives lie within 0 to 16 pixels.
constexpr i32 ripple_reach = 16;
constexpr i32 padded_size = water_size + ripple_reach;

// The texture with its first rows and columns repeated past its last ones,
// so that a source pixel displaced by up to `ripple_reach` is read without
// wrapping: padded[i][j] = water_texture[i & 255][j & 255].
u16 padded_water[padded_size][padded_size];

void pad_water_texture() {
    for (i32 i = 0; i < padded_size; ++i) {
        const u16* row = water_texture[i % water_size];
        std::memcpy(padded_water[i], row, sizeof water_texture[0]);
        std::memcpy(padded_water[i] + water_size, row, ripple_reach * sizeof row[0]);
    }
}

// Row y of the frame: pixel x from row y + shift[x], column x + shift[y],
// written rotated right by `scroll` pixels.
void ripple_row(i32 y, const i32* shift, i32 scroll) {
    const i32 column_shift = shift[y & 127];
    const u16* from = water_texture[0];
    u16* out = water_frame[y];
    for (i32 x = 0; x < water_size; ++x)
        out[(x + scroll) & 255] = from[((y + shift[x & 127]) & 255) * water_size + ((x + column_shift) & 255)];
}

// Rows y and y + 1 read from the padded texture: the source of pixel x of
// a row lies `reach[x]` pixels on from the row's own start, the same for
// both rows.
void ripple_padded_rows(i32 y, const i32* shift, const u32* reach, i32 scroll) {
    const u16* from = &padded_water[y][shift[y & 127]];
    const u16* next_from = &padded_water[y + 1][shift[(y + 1) & 127]];
    u16* out = water_frame[y];
    u16* next_out = water_frame[y + 1];
    i32 x = 0;
    for (; x < water_size - scroll; ++x) {
        out[x + scroll] = from[reach[x]];
        next_out[x + scroll] = next_from[reach[x]];
    }
    for (; x < water_size; ++x) {
        out[x + scroll - water_size] = from[reach[x]];
        next_out[x + scroll - water_size] = next_from[reach[x]];
    }
}

// The ripple, each row written rotated right by `scroll` pixels as it is
// made.
void ripple_rows(i32 scroll) {
    const i32 phase = ripple_phase & 127;
    i32 shift[128];  // the displacement of each step of the period from the phase on
    bool within_reach = true;
    for (i32 i = 0; i < 128; ++i) {
        shift[i] = ripple_table[phase + i] >> 16;
        within_reach = within_reach && shift[i] >= 0 && shift[i] <= ripple_reach;
    }
    if (!within_reach) {  // a table of other displacements: wrapped pixel by pixel
        for (i32 y = 0; y < water_size; ++y) ripple_row(y, shift, scroll);
        return;
    }
    pad_water_texture();
    u32 reach[water_size];
    for (i32 x = 0; x < water_size; ++x) reach[x] = static_cast<u32>(shift[x & 127] * padded_size + x);
    for (i32 y = 0; y < water_size; y += 2) ripple_padded_rows(y, shift, reach, scroll);
}

}  // namespace

void water_ripple() { ripple_rows(0); }

void water_ripple_scroll() { ripple_rows(ripple_scroll & 255); }

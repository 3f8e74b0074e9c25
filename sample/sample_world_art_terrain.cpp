// The ground of the sample world's locations: terrain tiles (GRAPH.RES,
// palettes 11 and 12), the water texture (palette 19) and the light maps of
// LIGHTS.RES.
//
// Tiles repeat in the staggered grid, so every texture is a function of the
// diamond's own coordinates taken modulo one tile: e1 runs from the
// north-west edge (-0.5) to the south-east edge (0.5), e2 from the north-east
// edge to the south-west edge. Moving to a neighbouring tile adds a whole
// number to them, so a tile's pattern runs on into its neighbours'.
#include "support/fast_in_debug.h"

#include <cmath>

#include "sample/sample_world_art.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

// ---------------------------------------------------------------- palettes
// Palette 11 (natural ground) and 12 (paving) ramps.
enum ground_ramp { grass = 1, grass_dark, grass_dry, earth, sand, flower_yellow, flower_white, flower_red, stone_grey };
enum paving_ramp { road = 1, rut, flag, grout, moss, gravel };

palette ground_palette() {
    return ramp_palette({rgb(4, 4, 3), rgb(9, 14, 5), rgb(6, 10, 4), rgb(14, 15, 7), rgb(13, 10, 6), rgb(22, 19, 12),
                         rgb(25, 22, 8), rgb(24, 24, 25), rgb(22, 9, 7), rgb(15, 15, 14)});
}

palette paving_palette() {
    return ramp_palette({rgb(4, 4, 3), rgb(15, 12, 8), rgb(10, 8, 5), rgb(16, 15, 13), rgb(7, 7, 6), rgb(8, 11, 5),
                         rgb(18, 17, 15)});
}

palette water_palette() { return ramp_palette({rgb(2, 4, 6), rgb(5, 10, 13), rgb(20, 24, 24)}); }

// ---------------------------------------------------------------- tile coordinates

struct tile_point {
    double e1, e2;  // -0.5 .. 0.5 inside the diamond
};

tile_point at_pixel(int x, int y) {
    const double p = (x + 0.5 - 58) / 58, q = (y + 0.5 - 32) / 32;
    return {(p + q) / 2, (q - p) / 2};
}

// Inside the diamond, grown by half a pixel so that neighbouring tiles meet
// without gaps at their tips.
bool in_diamond(tile_point t) { return std::abs(t.e1) <= 0.51 && std::abs(t.e2) <= 0.51; }

// Noise repeating once per tile; `cells` lattice cells across a tile side.
double tile_noise(tile_point t, int cells, int seed) {
    return smooth_noise(t.e1 * cells, t.e2 * cells, 1, seed, cells);
}

// A hash of the tile position at a fine lattice, the same in every copy.
double tile_hash(tile_point t, int seed) {
    constexpr int n = 96;
    auto wrap = [](double e) { return ((static_cast<int>(std::floor(e * n)) % n) + n) % n; };
    return hash01(wrap(t.e1), wrap(t.e2), seed);
}

// A grass blade pixel: one of a few lit pixels over a darker stroke below it.
int blade_lift(int x, int y, int seed) {
    int lift = 0;
    for (int d = 0; d < 3; ++d)
        if (tile_hash(at_pixel(x, y + d), seed) > 0.9) lift += 3 - d;
    return lift;
}

int grass_index(int x, int y, double dark_share) {
    const tile_point t = at_pixel(x, y);
    const double coarse = tile_noise(t, 5, 11), fine = tile_noise(t, 24, 12);
    const int ramp = coarse < dark_share ? grass_dark : grass;
    return index_of(ramp, static_cast<int>(5.5 + 3 * fine + 1.5 * coarse) + blade_lift(x, y, 13));
}

int meadow_index(int x, int y) {
    const tile_point t = at_pixel(x, y);
    const double h = tile_hash(t, 21);
    if (h > 0.985) return index_of(flower_yellow, 11);
    if (h > 0.975) return index_of(flower_white, 12);
    if (h > 0.968) return index_of(flower_red, 9);
    return grass_index(x, y, 0);
}

int earth_index(int x, int y) {
    const tile_point t = at_pixel(x, y);
    const double clods = tile_noise(t, 12, 31), fine = tile_noise(t, 40, 32);
    if (tile_hash(t, 33) > 0.985) return index_of(stone_grey, 9);
    return index_of(earth, static_cast<int>(5 + 3 * clods + 3 * fine));
}

int sand_index(int x, int y) {
    const tile_point t = at_pixel(x, y);
    const double ripple = std::sin(2 * M_PI * (3 * t.e1 + 2 * t.e2 + 0.15 * tile_noise(t, 4, 41)));
    return index_of(sand, static_cast<int>(8.5 + 1.5 * ripple + 2 * tile_noise(t, 48, 42)));
}

int road_index(int x, int y) {
    const tile_point t = at_pixel(x, y);
    if (tile_hash(t, 51) > 0.97) return index_of(gravel, 8 + static_cast<int>(4 * tile_hash(t, 52)));
    const double worn = tile_noise(t, 6, 53);
    return index_of(worn < 0.25 ? rut : road, static_cast<int>(7 + 2 * tile_noise(t, 30, 54) + worn));
}

// Three by three flagstones per tile, each its own shade, with mortar
// between them and a lit upper edge.
int paving_index(int x, int y) {
    const tile_point t = at_pixel(x, y);
    const double u = (t.e1 + 0.5) * 3, v = (t.e2 + 0.5) * 3;
    const double fu = u - std::floor(u), fv = v - std::floor(v);
    if (fu < 0.06 || fv < 0.06) return index_of(tile_noise(t, 20, 61) < 0.3 ? moss : grout, 8);
    const int stone = (static_cast<int>(std::floor(u)) % 3 + 3) % 3 * 3 + (static_cast<int>(std::floor(v)) % 3 + 3) % 3;
    const int edge = fu < 0.14 || fv < 0.14 ? 3 : 0;
    return index_of(flag, static_cast<int>(6 + 4 * hash01(stone, 0, 62) + 2 * tile_noise(t, 36, 63)) + edge);
}

// A tile of layer-1 ground: every pixel of the diamond from `index_at`.
template <class F>
bytes ground_tile(F index_at) {
    canvas c(cat::tile_w, cat::tile_h);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (in_diamond(at_pixel(x, y))) c.set(x, y, index_at(x, y));
    return encode8(c);
}

// Grass over the half of the tile nearest one side, its inner edge ragged.
bytes grass_half(int side) {
    canvas c(cat::tile_w, cat::tile_h);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const tile_point t = at_pixel(x, y);
            if (!in_diamond(t)) continue;
            const double toward[4] = {-t.e1, -t.e2, t.e1, t.e2};  // north-west, north-east, south-east, south-west
            if (toward[side] > 0.12 * (tile_noise(t, 8, 70 + side) - 0.5)) c.set(x, y, grass_index(x, y, 0));
        }
    return encode8(c);
}

// Scattered grass tufts: small fans of blades over a darker root.
bytes tufts() {
    canvas c(cat::tile_w, cat::tile_h);
    for (int k = 0; k < 14; ++k) {
        const int x = 12 + static_cast<int>(hash01(k, 1, 81) * 90), y = 10 + static_cast<int>(hash01(k, 2, 81) * 46);
        if (!in_diamond(at_pixel(x, y))) continue;
        for (int b = -2; b <= 2; ++b) {
            const int height = 4 + static_cast<int>(hash01(k, b, 82) * 4);
            line(c, x, y, x + b, y - height, 1, index_of(b % 2 ? grass_dry : grass, 7 + (b + 2)));
        }
        fill_rect(c, x - 1, y, x + 1, y, index_of(grass_dark, 4));
    }
    return encode8(c);
}

bytes pebbles() {
    canvas c(cat::tile_w, cat::tile_h);
    for (int k = 0; k < 18; ++k) {
        const int x = 10 + static_cast<int>(hash01(k, 1, 91) * 94), y = 8 + static_cast<int>(hash01(k, 2, 91) * 48);
        if (!in_diamond(at_pixel(x, y)) || !in_diamond(at_pixel(x + 3, y + 2))) continue;
        const int w = 2 + static_cast<int>(hash01(k, 3, 91) * 3);
        fill_rect(c, x, y, x + w, y + 1, index_of(gravel, 8));
        fill_rect(c, x, y, x + w - 1, y, index_of(gravel, 12));
        fill_rect(c, x + 1, y + 2, x + w, y + 2, index_of(grout, 5));
    }
    return encode8(c);
}

// ---------------------------------------------------------------- water

bytes water_texture() {
    constexpr int size = 256;
    canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double broad = smooth_noise(x, y, 32, 101, size), fine = smooth_noise(x, y, 8, 102, size);
            const double wave = y / 16.0 + 0.35 * std::sin(2 * M_PI * x / 128.0) + 0.6 * broad;
            const double crest = wave - std::floor(wave);
            if (crest < 0.07 && fine > 0.45) c.set(x, y, index_of(2, 6 + static_cast<int>(4 * fine)));
            else c.set(x, y, index_of(1, static_cast<int>(6 + 3 * broad + 2 * fine + (crest < 0.2 ? 1 : 0))));
        }
    return encode8(c);
}

// ---------------------------------------------------------------- light maps

// Light level 0-`peak` falling off with the distance d (1 = where it ends).
u8 falloff(double d, int peak, double power = 2) {
    return d >= 1 ? 0 : static_cast<u8>(std::lround(peak * std::pow(1 - d, power)));
}

// Tile masks by light level v = index + 1: 1 a lamp on the tile; 2-9 light
// spilling in from the neighbour in direction v - 2 (west, north-west, ...,
// south-west); 10 an even dim light; 11-19 ever wider glows.
u8 tile_light(int mask, double p, double q) {
    if (std::abs(p) + std::abs(q) > 1.02) return 0;
    if (mask == 0) return falloff(std::abs(p) + std::abs(q), 31, 1.5);
    if (mask <= 8) {
        const double sources[8][2] = {{-1, 0}, {-0.5, -0.5}, {0, -1}, {0.5, -0.5}, {1, 0}, {0.5, 0.5}, {0, 1}, {-0.5, 0.5}};
        const double* s = sources[mask - 1];
        return falloff((std::abs(p - s[0]) + std::abs(q - s[1])) / 1.2, 28);
    }
    if (mask == 9) return 14;
    return falloff((std::abs(p) + std::abs(q)) / (0.6 + 0.1 * (mask - 10)), 31, 1.5);
}

}  // namespace

void add_terrain(fixture::graph_res_contents& graph) {
    const palette ground = ground_palette(), paving = paving_palette(), water = water_palette();
    fixture::set_graph_palette(graph, cat::palette_ground, ground.data());
    fixture::set_graph_palette(graph, cat::palette_paving, paving.data());
    fixture::set_graph_palette(graph, cat::palette_water, water.data());
    auto put = [&](const cat::sprite_piece& piece, bytes picture) {
        fixture::set_graph_sprite(graph, piece.number, 512u * piece.palette, std::move(picture));
    };
    put(cat::tile_grass, ground_tile([](int x, int y) { return grass_index(x, y, 0); }));
    put(cat::tile_grass_dark, ground_tile([](int x, int y) { return grass_index(x, y, 0.6); }));
    put(cat::tile_meadow, ground_tile(meadow_index));
    put(cat::tile_earth, ground_tile(earth_index));
    put(cat::tile_sand, ground_tile(sand_index));
    put(cat::tile_road, ground_tile(road_index));
    put(cat::tile_paving, ground_tile(paving_index));
    put(cat::overlay_grass_nw, grass_half(0));
    put(cat::overlay_grass_ne, grass_half(1));
    put(cat::overlay_grass_se, grass_half(2));
    put(cat::overlay_grass_sw, grass_half(3));
    put(cat::overlay_tufts, tufts());
    put(cat::overlay_pebbles, pebbles());
    put(cat::water, water_texture());
}

fixture::lights_res_contents light_maps() {
    fixture::lights_res_contents lights;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            lights.missile_light[y * 64 + x] = falloff(std::hypot(x + 0.5 - 32, y + 0.5 - 32) / 32, 90);
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 64; ++x)
            lights.pile_light[y * 64 + x] = falloff(std::hypot((x + 0.5 - 32) / 32, (y + 0.5 - 21.5) / 21.5), 70);
    for (int m = 0; m < 19; ++m)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 114; ++x)
                lights.tile_masks[m * 7296 + y * 114 + x] = tile_light(m, (x + 0.5 - 58) / 58, (y + 0.5 - 32) / 32);
    return lights;
}

}  // namespace sample_world::art

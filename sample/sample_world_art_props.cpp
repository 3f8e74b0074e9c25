// Static sprites of the sample world's locations (GRAPH.RES): rocks, bushes,
// fences, a well, a trader's stall, the desert clan's tent and banner and a
// ship outdoors (palette 20), and the
// furniture of the house's interior (palette 21). Each is modelled with its
// foot on the ground origin and drawn into the picture size the catalogue
// gives it.
#include "support/fast_in_debug.h"

#include <cmath>

#include "sample/sample_world_art.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using shapes = std::vector<shape>;

// These numbers index the list passed to ramp_palette, with ramp 0 being the first, unnamed base.
// A ramp added in the middle must be added at the same place in the palette's list, or every later
// ramp shifts colour.
enum outdoor_ramp { rock = 1, moss, leaf, leaf_dark, wood, wood_dark, wall_stone, deep_water, straw, awning, cloth,
                    iron, apple, sail, clan_yellow };
enum furniture_ramp { plank = 1, plank_dark, table_wood, linen, blanket, pillow, barrel_wood, hoop, pottery, bread };

palette outdoor_palette() {
    // This list holds sixteen bases: the unnamed ramp 0, then one for each outdoor_ramp name in
    // enum order.
    return ramp_palette({rgb(4, 4, 3), rgb(15, 15, 13), rgb(8, 11, 5), rgb(7, 12, 4), rgb(4, 8, 3), rgb(15, 10, 6),
                         rgb(9, 6, 4), rgb(17, 16, 13), rgb(3, 6, 9), rgb(20, 17, 10), rgb(18, 8, 6),
                         rgb(24, 22, 17), rgb(10, 10, 11), rgb(21, 6, 4), rgb(24, 23, 19), rgb(25, 20, 5)});
}

palette furniture_palette() {
    // This list holds eleven bases: ramp 0, then plank through bread in enum order.
    return ramp_palette({rgb(4, 4, 3), rgb(16, 11, 7), rgb(10, 7, 4), rgb(15, 10, 6), rgb(24, 23, 19), rgb(16, 6, 5),
                         rgb(22, 21, 17), rgb(14, 9, 5), rgb(9, 9, 10), rgb(19, 11, 7), rgb(22, 16, 8)});
}

// A paint without a texture function gives flat shading of the ramp, raised by `lift` shades.
paint look(int ramp, int lift = 0) { return {ramp, lift, nullptr, 0}; }

// ---------------------------------------------------------------- textures

int speckled(int ramp, int shade, vec3 at, vec3 normal) {
    // Adding 2 * z to y makes vertical faces vary with height as well as position.
    const double n = smooth_noise(at.x + 40, at.y + 2 * at.z + 40, 2.5, 201);
    // Only rock faces that point mostly upward take moss, and only where a second, coarser noise
    // runs high, so moss lies in patches on the tops.
    if (ramp == rock && normal.z > 0.55 && smooth_noise(at.x, at.y, 5, 202) > 0.55) return index_of(moss, shade);
    // 3 * n lies in [0, 3), so the shade moves by -1, 0 or +1.
    return index_of(ramp, shade + static_cast<int>(3 * n) - 1);
}

int leafy(int ramp, int shade, vec3 at, vec3) {
    // Cells are 1.25 pixels across. Hash values below 0.3 switch to the dark leaf ramp, and 4 * h
    // shifts the shade by -2 to +1.
    const double h = hash01(static_cast<int>(std::floor(at.x * 0.8)), static_cast<int>(std::floor(at.z * 0.8 + at.y * 0.4)), 211);
    return index_of(h < 0.3 ? leaf_dark : ramp, shade + static_cast<int>(4 * h) - 2);
}

// Boards running along the ground's x axis turned by 45 degrees (the house's
// north-east axis), with dark seams between them.
int boards(int ramp, int shade, vec3 at, vec3) {
    // Rotating by 45 degrees makes `across` run over the boards and `along` run down them.
    const double across = (at.y - at.x) / std::sqrt(2.0), along = (at.x + at.y) / std::sqrt(2.0);
    const double board = std::floor(across / 13);
    // Each 13-pixel board starts with a 1.2-pixel seam. For example, across = 27 lies in board 2,
    // 1 pixel in, so it is seam.
    if (across - board * 13 < 1.2) return index_of(plank_dark, shade - 3);
    const int offset = static_cast<int>(hash01(static_cast<int>(board), 0, 221) * 80);
    // End joints come every 90 pixels along a board, shifted by a per-board offset of 0 to 79 so
    // that neighbouring joints stagger. The added 400 keeps fmod's argument positive for
    // coordinates down to -400.
    if (std::fmod(along + 400 + offset, 90) < 1.0) return index_of(plank_dark, shade - 2);
    return index_of(ramp, shade + static_cast<int>(3 * hash01(static_cast<int>(board), 1, 222)) - 1);
}

int grained(int ramp, int shade, vec3 at, vec3) {
    // The noise is stretched along x + y and lies in [0, 1), so 2 * noise shifts the shade by only
    // -1 or 0.
    return index_of(ramp, shade + static_cast<int>(2 * smooth_noise(at.x * 3 + at.y * 3, at.z, 2, 231)) - 1);
}

int striped(int ramp, int shade, vec3 at, vec3) {
    // Stripes are 8 pixels wide and alternate between the paint's ramp and the cloth ramp. The
    // added 400 keeps fmod positive for negative x down to -400.
    return index_of(std::fmod(at.x + 400, 16) < 8 ? ramp : cloth, shade);
}

int hooped(int ramp, int shade, vec3 at, vec3) {
    const double z = at.z;
    // Two bands of the hoop ramp, 3 pixels high, sit between z 5 and 8 and between z 21 and 24.
    // Everything else is grained wood.
    if ((z > 5 && z < 8) || (z > 21 && z < 24)) return index_of(hoop, shade);
    return grained(ramp, shade, at, {});
}

// ---------------------------------------------------------------- outdoor pieces

shapes boulder() {
    const paint p{rock, 0, speckled, 0};
    // Four overlapping balls of speckled rock make one irregular lump.
    return {ball({0, 0, 13}, 19, p), ball({13, -7, 9}, 13, p), ball({-13, 3, 8}, 12, p), ball({4, 10, 16}, 12, p)};
}

shapes stones() {
    const paint p{rock, 0, speckled, 0};
    return {capsule({-10, 2, 4}, {-3, 3, 4}, 4.5, p), capsule({4, -3, 3}, {9, -1, 3}, 3.5, p), ball({2, 7, 3}, 3, p)};
}

// A dome of leaf balls, `count` of them within radius r and height h.
shapes leaves(int count, double r, double h, int seed) {
    shapes out;
    for (int i = 0; i < count; ++i) {
        // Taking the square root of the hash spreads the balls evenly over the disc's area instead
        // of bunching them at its centre. Each draw uses its own second hash argument (0 to 3), so
        // angle, distance, height and size are independent.
        const double a = 2 * M_PI * hash01(i, 0, seed), d = r * std::sqrt(hash01(i, 1, seed));
        // Balls near the rim can rise less, which rounds the top into a dome.
        const double z = h * 0.3 + (h * 0.55) * (1 - d / r) * hash01(i, 2, seed) + 4;
        // Each ball's radius lies between 6 and 9.
        out.push_back(ball({d * std::cos(a), d * std::sin(a), z}, 6 + 3 * hash01(i, 3, seed), {leaf, 0, leafy, 0}));
    }
    return out;
}

shapes fence(double dx, double dy) {
    const paint post{wood_dark, 0, grained, 0}, rail{wood, 0, grained, 0};
    const vec3 end{dx, dy, 0};
    // There are two 26-high posts, at the origin and at (dx, dy), with rails between them at
    // heights 11 and 21.
    return {capsule({0, 0, 0}, {0, 0, 26}, 2.2, post), capsule(end, end + vec3{0, 0, 26}, 2.2, post),
            capsule({0, 0, 11}, end + vec3{0, 0, 11}, 1.6, rail), capsule({0, 0, 21}, end + vec3{0, 0, 21}, 1.6, rail)};
}

shapes well() {
    shapes out;
    add_prism(out, {0, 0, 0}, 20, 18, 12, {wall_stone, 0, speckled, 0}, look(wall_stone, 1));
    // The water is a dark plane just inside the stone ring, 15 by 10 around the centre.
    out.push_back(flat({{-15, -10, 18.5}, {15, -10, 18.5}, {15, 10, 18.5}, {-15, 10, 18.5}}, look(deep_water, -4)));
    const paint post{wood_dark, 0, grained, 0};
    out.push_back(capsule({-18, 0, 16}, {-18, 0, 58}, 2.2, post));
    out.push_back(capsule({18, 0, 16}, {18, 0, 58}, 2.2, post));
    out.push_back(capsule({-20, 0, 48}, {20, 0, 48}, 1.8, look(wood)));
    // A thin rope hangs from the crossbeam at z 48 down to z 30, with the bucket prism beneath it.
    out.push_back(capsule({2, 0, 48}, {2, 0, 30}, 0.7, look(straw)));
    add_prism(out, {2, 0, 24}, 4, 6, 8, look(wood), look(wood_dark));
    // The two roof slopes meet along y = 0 at z 64, and the second is one shade darker.
    out.push_back(flat({{-24, -16, 54}, {24, -16, 54}, {24, 0, 64}, {-24, 0, 64}}, {straw, 0, grained, 0}));
    out.push_back(flat({{-24, 16, 54}, {24, 16, 54}, {24, 0, 64}, {-24, 0, 64}}, {straw, -1, grained, 0}));
    return out;
}

shapes market_stall() {
    shapes out;
    add_box(out, {0, 0, 14}, {38, 11, 14}, 0, {wood, 0, grained, 0});
    const paint post{wood_dark, 0, grained, 0};
    for (const double x : {-40.0, 40.0}) {
        out.push_back(capsule({x, -14, 0}, {x, -14, 60}, 2, post));
        // The back posts stand 12 higher than the front ones, so the awning slopes from z 58 at
        // the front to z 74 at the back.
        out.push_back(capsule({x, 16, 0}, {x, 16, 72}, 2, post));
    }
    out.push_back(flat({{-46, -22, 58}, {46, -22, 58}, {46, 18, 74}, {-46, 18, 74}}, {awning, 0, striped, 0}));
    // There are seven apples on the counter, every other one set 4 pixels further back.
    for (int i = 0; i < 7; ++i) out.push_back(ball({-30 + 5.0 * i, -4 + (i % 2) * 4.0, 31}, 3, look(apple)));
    add_prism(out, {14, 0, 28}, 6, 9, 10, {wood, 0, grained, 0}, look(wood_dark));
    out.push_back(capsule({26, -3, 30}, {34, 3, 30}, 2.5, look(straw, 2)));
    return out;
}

// Cloth with seams running down it every 14 pixels along the ground's x axis.
int seamed(int ramp, int shade, vec3 at, vec3) {
    // A seam 1.3 pixels wide, two shades darker, comes wherever x + y passes a multiple of 14. The
    // added 400 keeps fmod positive.
    return index_of(ramp, shade - (std::fmod(at.x + at.y + 400, 14) < 1.3 ? 2 : 0));
}

// A ridge tent whose ridge runs from north-west to south-east, its door in
// the south-east end.
shapes tent() {
    constexpr double half_length = 32, half_width = 24, ridge = 44, turn = 135;
    // The tent is modelled with its ridge along local x, and every point is turned by 135 degrees.
    auto at = [&](double x, double y, double z) { return turned({x, y, z}, turn); };
    const paint cloth_look{clan_yellow, 0, seamed, 0};
    shapes out;
    for (const double side : {-1.0, 1.0})
        out.push_back(flat({at(-half_length, side * half_width, 0), at(half_length, side * half_width, 0),
                            at(half_length, 0, ridge), at(-half_length, 0, ridge)},
                           cloth_look));
    for (const double end : {-1.0, 1.0})
        out.push_back(flat({at(end * half_length, -half_width, 0), at(end * half_length, half_width, 0),
                            at(end * half_length, 0, ridge)},
                           {clan_yellow, -1, seamed, 0}));
    // The door: a dark flap in the south-east end.
    out.push_back(flat({at(-half_length - 0.8, -9, 0), at(-half_length - 0.8, 9, 0), at(-half_length - 0.8, 0, 26)},
                       look(wood_dark, -6)));
    // The two poles stand just beyond the ends and rise 8 above the ridge.
    out.push_back(capsule(at(-half_length - 2, 0, 0), at(-half_length - 2, 0, ridge + 8), 1.6, look(wood_dark)));
    out.push_back(capsule(at(half_length + 2, 0, 0), at(half_length + 2, 0, ridge + 8), 1.6, look(wood_dark)));
    return out;
}

// The clan's banner: a yellow cloth with a red band on a tall pole.
int banded(int ramp, int shade, vec3 at, vec3) { return index_of(at.z > 104 && at.z < 110 ? apple : ramp, shade); }

shapes banner() {
    shapes out;
    out.push_back(capsule({0, 0, 0}, {0, 0, 128}, 2, {wood_dark, 0, grained, 0}));
    out.push_back(ball({0, 0, 130}, 3, look(iron, 3)));
    // The cloth is painted one shade up and hangs on the +x side of the pole.
    out.push_back(flat({{1, 0, 124}, {42, 0, 121}, {40, 0, 94}, {1, 0, 96}}, {clan_yellow, 1, banded, 0}));
    return out;
}

// A small sailing ship lying along a line turned 25 degrees from east.
shapes ship() {
    shapes out;
    constexpr int stations = 9;
    // The bow (x > 0) narrows along an ellipse to zero at x = 120. The stern narrows along a
    // parabola to about 19.6 at x = -110.
    auto half_beam = [](double x) { return x > 0 ? 28 * std::sqrt(std::max(0.0, 1 - x * x / 14400)) : 28 - 10 * x * x / 14400; };
    std::vector<vec3> port, starboard;
    for (int i = 0; i < stations; ++i) {
        // The stations run from x = -110 to x = 120, 28.75 apart, so station 8 lies at the bow
        // point where the half beam is 0.
        const double x = -110 + 230.0 * i / (stations - 1);
        port.push_back({x, half_beam(x), 0}), starboard.push_back({x, -half_beam(x), 0});
    }
    const double turn = 25;
    const paint hull{wood_dark, 0, grained, 0}, deck{wood, 0, grained, 0};
    for (int i = 0; i + 1 < stations; ++i)
        for (const auto* side : {&port, &starboard}) {
            const vec3 p = turned((*side)[i], turn), q = turned((*side)[i + 1], turn);
            // Each hull panel runs from 4 below to 18 above the waterline, with a rail capsule at
            // 19.
            out.push_back(flat({p + vec3{0, 0, -4}, q + vec3{0, 0, -4}, q + vec3{0, 0, 18}, p + vec3{0, 0, 18}}, hull));
            out.push_back(capsule(p + vec3{0, 0, 19}, q + vec3{0, 0, 19}, 1.5, look(wood)));
        }
    std::vector<vec3> top;
    for (const vec3& p : port) top.push_back(turned(p, turn) + vec3{0, 0, 17});
    // Port is walked bow-ward and starboard back toward the stern, so the deck polygon's vertices
    // go around its outline in order.
    for (auto it = starboard.rbegin(); it != starboard.rend(); ++it) top.push_back(turned(*it, turn) + vec3{0, 0, 17});
    out.push_back(flat(top, deck));
    // A cabin box sits at the stern.
    add_box(out, turned({-88, 0, 26}, turn), {14, 16, 9}, turn, hull);
    const vec3 mast = turned({10, 0, 0}, turn);
    out.push_back(capsule(mast + vec3{0, 0, 17}, mast + vec3{0, 0, 106}, 2.6, look(wood)));
    const vec3 yard = turned({0, 38, 0}, turn);
    out.push_back(capsule(mast + vec3{0, 0, 98} - yard, mast + vec3{0, 0, 98} + yard, 1.6, look(wood)));
    const vec3 cloth_span = turned({2, 36, 0}, turn);
    out.push_back(flat({mast + vec3{0, 0, 96} - cloth_span, mast + vec3{0, 0, 96} + cloth_span, mast + vec3{0, 0, 48} + cloth_span,
                        mast + vec3{0, 0, 48} - cloth_span},
                       look(sail)));
    // Two stays run from the masthead, one to the bow and one to the stern.
    out.push_back(capsule(mast + vec3{0, 0, 104}, turned({110, 0, 18}, turn), 0.6, look(straw, -2)));
    out.push_back(capsule(mast + vec3{0, 0, 104}, turned({-100, 0, 30}, turn), 0.6, look(straw, -2)));
    return out;
}

// ---------------------------------------------------------------- furniture

shapes house_floor() {
    const double r = cat::house_half_width;
    // The floor is a diamond with its corners on the ground axes at house_half_width, painted one
    // shade down.
    return {flat({{-r, 0, 0}, {0, -r, 0}, {r, 0, 0}, {0, r, 0}}, {plank, -1, boards, 0})};
}

shapes table() {
    shapes out;
    const paint wood_look{table_wood, 0, grained, 0};
    // The top is turned 45 degrees, and its legs are turned with it to sit inside its corners.
    add_box(out, {0, 0, 24}, {24, 15, 2}, 45, wood_look);
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const vec3 leg = turned({sx * 20.0, sy * 11.0, 0}, 45);
            out.push_back(capsule(leg, leg + vec3{0, 0, 22}, 1.8, look(table_wood, -2)));
        }
    // A pot and a loaf rest on the top, which lies at about z 24 to 26.
    add_prism(out, {-6, 4, 26}, 3.5, 9, 8, look(pottery), look(pottery, -4));
    out.push_back(capsule({6, -2, 28}, {12, -5, 28}, 2.6, look(bread)));
    return out;
}

shapes bed() {
    shapes out;
    const double turn = 135;  // its head toward the north-west
    add_box(out, {0, 0, 7}, {32, 17, 7}, turn, {table_wood, 0, grained, 0});
    // Each part is offset along the bed's own x axis before the turn, so the mattress, blanket,
    // pillow and headboard keep their places along it.
    add_box(out, turned({1, 0, 0}, turn) + vec3{0, 0, 16}, {30, 15, 2}, turn, look(linen));
    add_box(out, turned({-8, 0, 0}, turn) + vec3{0, 0, 18}, {22, 16, 1.5}, turn, look(blanket));
    out.push_back(capsule(turned({24, -8, 20}, turn), turned({24, 8, 20}, turn), 4, look(pillow)));
    add_box(out, turned({33, 0, 0}, turn) + vec3{0, 0, 15}, {2, 17, 15}, turn, {table_wood, -1, grained, 0});
    return out;
}

shapes bench() {
    shapes out;
    add_box(out, {0, 0, 13}, {24, 6, 1.6}, 45, {table_wood, 0, grained, 0});
    for (const int sx : {-1, 1}) {
        const vec3 leg = turned({sx * 19.0, 0, 0}, 45);
        // Each leg is a slab under one end of the seat, turned with it.
        add_box(out, leg + vec3{0, 0, 6}, {1.5, 5, 6}, 45, look(table_wood, -2));
    }
    return out;
}

shapes barrel() {
    shapes out;
    // The barrel's sides take hooped wood, and its top is lifted two shades.
    add_prism(out, {0, 0, 0}, 12, 30, 12, {barrel_wood, 0, hooped, 0}, look(barrel_wood, 2));
    return out;
}

}  // namespace

void add_props(fixture::graph_res_contents& graph) {
    const palette outdoor = outdoor_palette(), furniture = furniture_palette();
    // Both palettes are registered before any sprite is stored.
    fixture::set_graph_palette(graph, cat::palette_outdoor, outdoor.data());
    fixture::set_graph_palette(graph, cat::palette_furniture, furniture.data());
    auto put = [&](const cat::sprite_piece& piece, const shapes& model) {
        // Each model is drawn into the width, height and foot position its catalogue piece gives.
        const canvas c = model_picture(model, piece.width, piece.height, piece.foot_x, piece.foot_y);
        fixture::set_graph_sprite(graph, piece.number, 512u * piece.palette, encode8(c));
    };
    put(cat::boulder, boulder());
    put(cat::stones, stones());
    // The bush and the shrub share one model function but differ in leaf count, radius, height and
    // seed.
    put(cat::bush, leaves(26, 24, 40, 240));
    put(cat::shrub, leaves(12, 14, 26, 241));
    // The two fences use mirrored end points, so each run goes the opposite way across the ground.
    put(cat::fence_ne, fence(29, 29));
    put(cat::fence_nw, fence(-29, 29));
    put(cat::well, well());
    put(cat::market_stall, market_stall());
    put(cat::tent, tent());
    put(cat::banner, banner());
    put(cat::ship, ship());
    put(cat::house_floor, house_floor());
    put(cat::table, table());
    put(cat::bed, bed());
    put(cat::bench, bench());
    put(cat::barrel, barrel());
}

}  // namespace sample_world::art

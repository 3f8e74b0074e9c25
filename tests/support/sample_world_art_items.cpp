// The item pictures of INTERF.RES (palette 1): each item kind's icon for
// the bag and exchange slots and its picture lying on the ground, the
// generic pile, and the selection markers drawn under selected units.
#include "support/sample_world_art_speed.h"

#include <algorithm>
#include <cmath>

#include "support/sample_world_art.h"
#include "support/sample_world_art_contents.h"
#include "support/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using shapes = std::vector<shape>;

enum item_ramp { steel = 1, wood, leather, gold, glass, sackcloth, iron, paper, cord, feather, marker_red,
                 marker_yellow, marker_green, shield_paint, ochre };

paint look(int ramp, int lift = 0) { return {ramp, lift, nullptr, 0}; }

// ---------------------------------------------------------------- item models
// Each stands in the x-z plane (x right, z up) about the origin, as seen on
// an icon; the ground pictures lay it down.

shapes sword() {
    return {capsule({-14, 0, -14}, {-10, 0, -10}, 1.6, look(leather)), ball({-15, 0, -15}, 2.1, look(gold)),
            capsule({-12.5, 0, -7}, {-7, 0, -12.5}, 1.3, look(gold)), capsule({-9, 0, -9}, {15, 0, 15}, 1.5, look(steel, 1))};
}

shapes axe() {
    return {capsule({-13, 0, -15}, {9, 0, 13}, 1.6, look(wood)),
            flat({{4, 0, 12}, {9, 0, 6}, {17, 0, 12}, {13, 0, 21}}, look(steel, 1)),
            capsule({5, 0, 10}, {9, 0, 14}, 2.2, look(iron))};
}

shapes bow() {
    shapes out;
    vec3 previous{-13, 0, 17};
    for (int i = 1; i <= 8; ++i) {
        const double u = 1 - 2.0 * i / 8;
        const vec3 point{-13 + 9 * (1 - u * u), 0, 17 * u};
        out.push_back(capsule(previous, point, std::abs(u) < 0.3 ? 1.8 : 1.3, look(wood)));
        previous = point;
    }
    out.push_back(capsule({-13, 0, 17}, {-13, 0, -17}, 0.45, look(cord, 2)));
    return out;
}

shapes arrows() {
    shapes out;
    for (int k = -1; k <= 1; ++k) {
        const vec3 tail{-14.0 + 2 * k, 0, -12.0 - 2 * k}, head{13.0 + 2 * k, 0, 12.0 - 2 * k};
        out.push_back(capsule(tail, head, 0.7, look(wood, 2)));
        out.push_back(capsule(head, head + vec3{2.5, 0, 2.5}, 1.2, look(iron, 2)));
        out.push_back(capsule(tail, tail + vec3{5, 0, 5}, 1.5, look(feather)));
    }
    return out;
}

shapes round_shield() {
    shapes out;
    auto disc = [](double r, double y) {
        std::vector<vec3> rim;
        for (int i = 0; i < 16; ++i) rim.push_back({r * std::cos(2 * M_PI * i / 16), y, r * std::sin(2 * M_PI * i / 16)});
        return rim;
    };
    out.push_back(flat(disc(17, 0), look(iron)));
    out.push_back(flat(disc(15, -0.3), look(shield_paint)));
    out.push_back(flat({{-3, -0.6, 15}, {3, -0.6, 15}, {3, -0.6, -15}, {-3, -0.6, -15}}, look(ochre)));
    out.push_back(ball({0, -0.4, 0}, 4, look(iron, 2)));
    return out;
}

shapes helmet() {
    return {ball({0, 0, -2}, 12, look(iron)), capsule({-12, 0, -5}, {12, 0, -5}, 1.6, look(iron, -1)),
            capsule({0, -11.5, -1}, {0, -12, -11}, 1.4, look(iron, 1)), ball({0, 0, 10.5}, 2, look(gold, 2))};
}

shapes leather_armour() {
    shapes out = {capsule({-5, 0, -10}, {-5, 0, 8}, 9, look(leather)), capsule({5, 0, -10}, {5, 0, 8}, 9, look(leather)),
                  capsule({-13, 0, 10}, {13, 0, 10}, 5.5, look(leather, -2))};
    for (const double z : {-6.0, 0.0, 6.0})
        for (const double x : {-7.0, 0.0, 7.0}) out.push_back(ball({x, -9.6, z}, 1.2, look(iron, 3)));
    return out;
}

// A round flask stoppered with wood, its glass showing the draught's colour.
shapes flask(int liquid) {
    return {ball({0, 0, -6}, 10, look(liquid)), capsule({0, 0, 2}, {0, 0, 10}, 3.4, look(liquid, 1)),
            capsule({0, 0, 10}, {0, 0, 14}, 3, look(wood, -1))};
}

shapes potion() { return flask(glass); }
shapes strong_draught() { return flask(marker_green); }

// The empty jar: open, pale, a little wider at the lip.
shapes empty_jar() {
    return {capsule({0, 0, -10}, {0, 0, 2}, 8, look(paper, -2)), capsule({0, 0, 4}, {0, 0, 8}, 5, look(paper, -1)),
            capsule({-6, 0, 9}, {6, 0, 9}, 1.4, look(paper, 1))};
}

// A white root with its leaves.
shapes white_root() {
    shapes out = {capsule({-2, 0, 4}, {1, 0, -6}, 4, look(paper)), capsule({1, 0, -6}, {3, 0, -15}, 2, look(paper, 1)),
                  capsule({-1, 0, -2}, {-7, 0, -11}, 1.2, look(paper, 1))};
    for (const double lean : {-6.0, 0.0, 6.0}) out.push_back(capsule({-1, 0, 7}, {-1 + lean, 0, 17}, 2, look(marker_green, 2)));
    return out;
}

// The governor's cup: a bowl on a stem and foot, in gold.
shapes cup() {
    return {capsule({-9, 0, 8}, {9, 0, 8}, 4, look(gold)), ball({0, 0, 5}, 8, look(gold, 1)),
            capsule({0, 0, -3}, {0, 0, -11}, 1.8, look(gold, -1)), capsule({-6, 0, -13}, {6, 0, -13}, 1.8, look(gold))};
}

shapes money_bag() {
    shapes out = {ball({0, 0, -5}, 12, look(sackcloth)), capsule({-3, 0, 6}, {3, 0, 9}, 3.5, look(sackcloth, -1)),
                  capsule({-4, -1, 4}, {4, -1, 4}, 1.3, look(cord))};
    for (int k = 0; k < 3; ++k) out.push_back(capsule({-12.0 + 5 * k, -8, -15}, {-12.0 + 5 * k, -10, -15}, 3, look(gold, 2)));
    return out;
}

shapes key_ring() {
    shapes out;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12, b = 2 * M_PI * (i + 1) / 12;
        out.push_back(capsule({-6 + 6 * std::cos(a), 0, 8 + 6 * std::sin(a)}, {-6 + 6 * std::cos(b), 0, 8 + 6 * std::sin(b)}, 1, look(iron, 2)));
    }
    for (const double turn : {0.0, 0.6}) {
        const vec3 along{std::sin(turn + 0.4), 0, -std::cos(turn + 0.4)};
        const vec3 top{-2, 0, 4};
        out.push_back(capsule(top, top + along * 22, 1.3, look(gold)));
        out.push_back(capsule(top + along * 18, top + along * 18 + vec3{4, 0, 1}, 1.2, look(gold)));
        out.push_back(capsule(top + along * 21, top + along * 21 + vec3{4, 0, 1}, 1.2, look(gold)));
    }
    return out;
}

// A heap of goods: a bag, a bundle of cloth and a small box.
shapes heap() {
    shapes out = money_bag();
    for (shape& s : out) s.a = s.a * 0.7 + vec3{6, 0, 0}, s.b = s.b * 0.7 + vec3{6, 0, 0}, s.radius *= 0.7;
    out.push_back(capsule({-14, -4, -10}, {-2, -4, -12}, 5, look(sackcloth, -3)));
    add_box(out, {-8, 4, -4}, {6, 5, 5}, 20, look(wood));
    return out;
}

// ---------------------------------------------------------------- pictures

// The icon: the model seen from the front, lit, in a picture just large
// enough (at most 56 x 56).
bytes icon(const shapes& model) {
    constexpr int size = 60;
    render r(size, size);
    draw_shapes(r, model, {size / 2.0, size / 2.0, 1.6, 0.25});
    canvas c = layer_canvas(r);
    outline(c);
    const auto box = opaque_bounds(c);
    return encode_part(c, box, 1);
}

// Laid on the ground, turned a little, seen as the map sees it (a little
// larger than life, to be found on the ground).
bytes lying(shapes model, double turn) {
    move_points(model, [turn](vec3 v) { return turned(vec3{v.x, v.z, 0.35 * v.y} * 1.3, turn); });
    for (shape& s : model) s.radius *= 1.3;
    rest_on_ground(model);
    return posed_frame(model).picture;
}

// The ring a selected unit stands in, around its feet at (127, 144) of the
// figure; the picture starts at the figure's top-left.
bytes marker(int ramp) {
    canvas c(152, 157);
    for (int y = 130; y < c.height; ++y)
        for (int x = 100; x < c.width; ++x) {
            const double dx = (x + 0.5 - 127) / 24, dy = (y + 0.5 - 144) / 12, d = std::sqrt(dx * dx + dy * dy);
            if (d > 0.86 && d <= 1.0) c.set(x, y, index_of(ramp, d > 0.95 ? 6 : 11 - static_cast<int>(dy * 3)));
        }
    return encode8(c);
}

// ---------------------------------------------------------------- arrows in flight
// Drawn with palette 0 (the interface palette: index 16 + 36 r + 6 g + b is
// the colour cube, 232 + n the greys). The game places picture 184 + 2 f
// (and the next, every other tick) so that its pixel `tip[f]` lies on the
// missile, f the shooter's facing.
constexpr int cube(int r, int g, int b) { return 16 + 36 * r + 6 * g + b; }
constexpr int grey(int n) { return 232 + n; }

bytes arrow_in_flight(int facing, int phase) {
    const int tip[8][2] = {{0, 3}, {0, 0}, {3, 0}, {29, 0}, {32, 3}, {29, 17}, {3, 23}, {0, 17}};
    const int tail[8][2] = {{32, 3}, {27, 15}, {3, 22}, {2, 15}, {0, 3}, {2, 2}, {3, 1}, {27, 2}};
    canvas c(33, 24);
    const int tx = tip[facing][0], ty = tip[facing][1], ex = tail[facing][0], ey = tail[facing][1];
    line(c, tx, ty, ex, ey, 1, cube(3, 2, 1));
    // The fletching: two feathers at the tail, across the shaft.
    const double length = std::hypot(ex - tx, ey - ty), ux = (ex - tx) / length, uy = (ey - ty) / length;
    for (int k = 0; k < 5; ++k) {
        const int fx = static_cast<int>(std::lround(ex - ux * k)), fy = static_cast<int>(std::lround(ey - uy * k));
        const int spread = 1 + (k + phase) % 2;
        c.set(fx - static_cast<int>(std::lround(uy * spread)), fy + static_cast<int>(std::lround(ux * spread)), cube(4, 1, 1));
        c.set(fx + static_cast<int>(std::lround(uy * spread)), fy - static_cast<int>(std::lround(ux * spread)), cube(4, 1, 1));
    }
    line(c, tx, ty, static_cast<int>(std::lround(tx + ux * 2)), static_cast<int>(std::lround(ty + uy * 2)), 2, grey(16));
    c.set(tx, ty, grey(20));
    return encode8(c);
}

}  // namespace

void add_arrows_in_flight(fixture::interf_res_contents& set) {
    for (int facing = 0; facing < 8; ++facing)
        for (int phase = 0; phase < 2; ++phase)
            set.pictures.push_back({cat::image_arrow_first + 2 * facing + phase, 0, arrow_in_flight(facing, phase)});
}

void add_item_palettes(fixture::graph_res_contents& graph) {
    const palette items = ramp_palette({rgb(4, 4, 3), rgb(19, 20, 22), rgb(14, 9, 5), rgb(12, 8, 4), rgb(25, 19, 6),
                                        rgb(20, 4, 5), rgb(18, 15, 10), rgb(11, 11, 12), rgb(24, 22, 17), rgb(24, 23, 19),
                                        rgb(21, 7, 5), rgb(27, 5, 4), rgb(28, 24, 4), rgb(6, 24, 6), rgb(16, 7, 5),
                                        rgb(22, 17, 8)});
    fixture::set_graph_palette(graph, cat::palette_items, items.data());
}

void add_item_pictures(fixture::interf_res_contents& set) {
    const u32 palette = 512u * cat::palette_items;
    auto add = [&](int index, bytes picture) { set.pictures.push_back({index, palette, std::move(picture)}); };
    const struct {
        const cat::item_piece& piece;
        shapes (*model)();
        double turn;
    } kinds[] = {{cat::sword, sword, 20},           {cat::axe, axe, -30},     {cat::bow, bow, 35},
                 {cat::arrows, arrows, -10},        {cat::shield, round_shield, 0}, {cat::helmet, helmet, 0},
                 {cat::armour, leather_armour, 15}, {cat::balm, potion, 0},   {cat::gold, money_bag, 0},
                 {cat::keys, key_ring, 30},         {cat::cup, cup, 0},       {cat::white_root, white_root, 40},
                 {cat::empty_jar, empty_jar, 0},    {cat::strong_draught, strong_draught, 0}};
    for (const auto& kind : kinds) {
        add(kind.piece.icon, icon(kind.model()));
        if (kind.piece.ground != cat::image_pile) add(kind.piece.ground, lying(kind.model(), kind.turn));
    }
    add(cat::image_pile, lying(heap(), 0));
    add(cat::image_marker_low, marker(marker_red));
    add(cat::image_marker_half, marker(marker_yellow));
    add(cat::image_marker_well, marker(marker_green));
    add_arrows_in_flight(set);
}

}  // namespace sample_world::art

// The item pictures of INTERF.RES (palette 1): each item kind's icon for
// the bag and exchange slots and its picture lying on the ground, the
// generic pile, and the selection markers drawn under selected units.
#include "support/fast_in_debug.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "sample/sample_world_art.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_art_item_models.h"
#include "items/item_types.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_interface_art.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using namespace item_models;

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

// The model of an item kind's family, by the ground picture the table gives
// it (the weapon family for melee weapons), its form and its price.
shapes (*family_model(const item_type& kind))() {
    switch (kind.ground_sprite) {
    case 153: return arrows;
    case 154: return axe;
    case 155: return kind.form == form_crossbow ? crossbow : bow;
    case 157: return bracelet;
    case 158:
    case 159: return leather_armour;
    case 161: return helmet;
    case 162: return necklace;
    case 165: return round_shield;
    case 166: return sword;
    case 167: return root;
    case 214: return club;
    default: return kind.price < 0 ? potion : scroll;
    }
}

}  // namespace

void add_item_kind_pictures(fixture::interf_res_contents& set) {
    const u32 palette = 512u * cat::palette_items;
    std::set<int> taken;
    for (const fixture::interf_picture& p : set.pictures) taken.insert(p.index);
    for (i32 t = 0; t < item_type_count; ++t) {
        const item_type& kind = item_types[t];
        const shapes model = family_model(kind)();
        if (taken.insert(kind.icon).second) set.pictures.push_back({kind.icon, palette, icon(model)});
        if (taken.insert(kind.ground_sprite).second) set.pictures.push_back({kind.ground_sprite, palette, lying(model, 20)});
    }
}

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

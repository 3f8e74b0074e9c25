// DOLL.RES: the paper doll's pictures. The doll is the figure of the human
// frames seen from the front and drawn larger, its head where the face
// picture goes (interface picture 274 + portrait at (18, 11)); each picture
// is drawn at the doll's origin and carries its place within itself. Items
// the doll draws over the body keep only what lies in front of it; items it
// draws first (on the back, behind the body) are whole.
#include "support/fast_in_debug.h"

#include <algorithm>

#include "sample/sample_world_art_figure.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using namespace figure;

constexpr int doll_w = 131, doll_h = 335;
// The feet at x 49, the head's centre at (49, 35), seen nearly level.
const camera doll_view{49, 214, 2.1, 0.15};

pose doll_pose(bool long_hair) {
    pose p;
    p.arm[1] = {0.3, 0.15, 0.55}, p.blade_pitch = 1.2;
    p.arm[0] = {0.3, 0.2, 0.9}, p.off_blade_pitch = 1.2;
    p.long_hair = long_hair;
    return p;
}

render drawn(const std::vector<shape>& shapes) {
    render r(doll_w, doll_h);
    draw_shapes(r, shapes, doll_view);
    return r;
}

// The picture from the doll's origin to its last opaque pixel.
bytes whole(canvas c) {
    outline(c);
    const auto box = opaque_bounds(c);
    return encode_part(c, {0, 0, std::max(box[2], 0), std::max(box[3], 0)}, 1);
}

// The quiver the doll shows for its arrows: on the back, across from the
// left hip to the right shoulder, with fletchings showing above it.
std::vector<shape> quiver() {
    const paint case_look{grip, 1, nullptr, 0}, shaft{wood, 2, nullptr, 0}, fletch{feather, 0, nullptr, 0};
    const vec3 bottom{-5, -9, 44}, top{7, -9, 78};
    std::vector<shape> out = {capsule(bottom, top, 3.6, case_look)};
    for (const double dx : {-1.6, 0.0, 1.6}) {
        const vec3 end = top + vec3{dx, 0, 0} + (top - bottom) * 0.22;
        out.push_back(capsule(top + vec3{dx, 0, 0}, end, 0.6, shaft));
        out.push_back(capsule(end - (top - bottom) * 0.08, end, 1.2, fletch));
    }
    return facing_way(out, 6);
}

fixture::doll_picture_entry entry(const palette& colours, bytes picture) { return {to_565(colours), std::move(picture)}; }

}  // namespace

std::map<int, fixture::doll_picture_entry> doll_pictures() {
    std::map<int, fixture::doll_picture_entry> pictures;
    const std::vector<shape> figure = facing_way(figure_shapes(doll_pose(false)), 6);
    const render body = drawn(layer_shapes(figure, layer_body));
    for (const cat::human_palette& h : cat::human_palettes) {
        pictures[h.doll_body] = entry(body_colours(h.palette), whole(layer_canvas(body)));
        const std::vector<shape> other = facing_way(figure_shapes(doll_pose(true)), 6);
        pictures[h.doll_body + 1] = entry(body_colours(h.palette), whole(layer_canvas(drawn(layer_shapes(other, layer_body)))));
    }
    auto in_front_of_body = [&](int layer) { return whole(in_front(drawn(layer_shapes(figure, layer)), body)); };
    auto behind_body = [&](int layer) { return whole(layer_canvas(drawn(layer_shapes(figure, layer)))); };
    const palette weapons = weapon_colours();
    pictures[cat::sword.doll_first] = entry(weapons, in_front_of_body(sword_belt));
    pictures[cat::sword.doll_first + 1] = entry(weapons, behind_body(sword_off_belt));
    pictures[cat::axe.doll_first] = entry(weapons, in_front_of_body(axe_belt));
    pictures[cat::sword.doll_first + 3] = entry(weapons, in_front_of_body(sword_hand));
    pictures[cat::axe.doll_first + 2] = entry(weapons, in_front_of_body(axe_off_hand));
    pictures[cat::axe.doll_first + 3] = entry(weapons, in_front_of_body(axe_hand));
    pictures[cat::bow.doll_first] = entry(weapons, behind_body(bow_back));
    pictures[cat::bow.doll_first + 1] = entry(weapons, in_front_of_body(bow_hand));
    pictures[cat::arrows.doll_first] = entry(weapons, whole(layer_canvas(drawn(quiver()))));
    pictures[cat::shield.doll_first] = entry(shield_colours(), in_front_of_body(shield_arm));
    pictures[cat::shield.doll_first + 1] = entry(shield_colours(), behind_body(shield_back));
    const bytes jerkin = in_front_of_body(armour);
    pictures[cat::armour.doll_first] = entry(armour_colours(), jerkin);
    pictures[cat::armour.doll_first + 1] = entry(armour_colours(), jerkin);
    pictures[cat::helmet.doll_first] = entry(helmet_colours(), in_front_of_body(helmet));
    pictures[cat::wolf_doll_picture] = wolf_doll_picture();
    return pictures;
}

}  // namespace sample_world::art

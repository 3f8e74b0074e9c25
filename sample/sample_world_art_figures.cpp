// HEROES.RES: every pose of the human animations in all eight facings, each
// frame split into the layers the game composes (the body, each weapon in
// hand and carried, the bow, body armour, shield and helmet) with their
// shadows; and the palettes the layers are drawn with.
#include "support/fast_in_debug.h"

#include <algorithm>

#include "sample/sample_world_art_figure.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using namespace figure;

// The figure is 256 x 150 with the unit's cell under pixel (127, 144); its
// layers keep to columns 0-254.
constexpr int figure_w = 256, figure_h = 150, foot_x = 127, foot_y = 144;

bool shown(int layer, int holds) {
    if (holds == 1) return layer != bow_hand;
    if (holds == 2)
        return layer != sword_hand && layer != sword_off_hand && layer != axe_hand && layer != axe_off_hand &&
               layer != shield_arm;
    return true;
}

// A part of the figure drawn in a window of it: the window's top-left in
// figure pixels and its size.
struct window {
    int x0, y0, w, h;
    camera view() const { return {static_cast<double>(foot_x - x0), static_cast<double>(foot_y - y0)}; }
};

window window_of(const std::vector<shape>& shapes, bool shadows) {
    const auto b = shapes_bounds(shapes, shadows);
    const int x0 = std::clamp(foot_x + b[0] - 2, 0, figure_w - 2), y0 = std::clamp(foot_y + b[1] - 2, 0, 254);
    const int x1 = std::clamp(foot_x + b[2] + 2, x0, figure_w - 2), y1 = std::clamp(foot_y + b[3] + 2, y0, 255);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The layer picture of a window canvas: its opaque rows, every row starting
// at the figure's column 0.
fixture::human_layer layer_of(const canvas& c, const window& w, bool mask) {
    const auto box = opaque_bounds(c);
    if (box[0] < 0) return {0, {}};
    return {w.y0 + box[1], encode_part(c, box, mask ? 0 : 1, w.x0 + box[0])};
}

// The window's part inside `outer`.
window within(const window& w, const window& outer) {
    const int x0 = std::max(w.x0, outer.x0), y0 = std::max(w.y0, outer.y0);
    const int x1 = std::min(w.x0 + w.w, outer.x0 + outer.w) - 1, y1 = std::min(w.y0 + w.h, outer.y0 + outer.h) - 1;
    return {x0, y0, std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1)};
}

void add_shadow(fixture::human_frame& frame, int layer, const std::vector<shape>& part) {
    const window sw = window_of(part, true);
    const canvas dark = mask_canvas(sw.w, sw.h, shadow_of(sw.w, sw.h, part, sw.view()));
    if (fixture::human_layer shadow = layer_of(dark, sw, true); !shadow.picture.empty())
        frame.shadows[layer] = std::move(shadow);
}

// A body fallen toward the viewer would reach below the figure's 150 rows:
// it is moved north until it fits (it lies a little behind its cell).
void keep_above_bottom(std::vector<shape>& shapes) {
    const int lowest_row = foot_y + shapes_bounds(shapes, false)[3];
    if (lowest_row < figure_h - 1) return;
    const vec3 north{0, (lowest_row - (figure_h - 2)) / ground_squash, 0};
    move_points(shapes, [north](vec3 p) { return p + north; });
}

fixture::human_frame frame_of(const pose& p, int facing) {
    std::vector<shape> shapes = facing_way(figure_shapes(p), facing);
    keep_above_bottom(shapes);
    fixture::human_frame frame;
    const std::vector<shape> body_shapes = layer_shapes(shapes, layer_body);
    const window bw = window_of(shapes, false);
    render body(bw.w, bw.h);
    draw_shapes(body, body_shapes, bw.view());
    const canvas bare = layer_canvas(body);
    canvas outlined = bare;
    outline(outlined);
    frame.pictures[layer_body] = layer_of(outlined, bw, false);
    add_shadow(frame, layer_body, body_shapes);
    for (const int layer : figure_layers) {
        const std::vector<shape> part = layer_shapes(shapes, layer);
        if (layer == layer_body || part.empty() || !shown(layer, p.holds)) continue;
        const window pw = within(window_of(part, false), bw);
        if (pw.w == 0 || pw.h == 0) continue;
        render r(pw.w, pw.h);
        draw_shapes(r, part, pw.view());
        canvas c = in_front(r, body, pw.x0 - bw.x0, pw.y0 - bw.y0);
        const canvas under = crop(bare, pw.x0 - bw.x0, pw.y0 - bw.y0, pw.x0 - bw.x0 + pw.w - 1, pw.y0 - bw.y0 + pw.h - 1);
        outline(c, &under);
        if (fixture::human_layer picture = layer_of(c, pw, false); !picture.picture.empty())
            frame.pictures[layer] = std::move(picture);
        if (layer != armour) add_shadow(frame, layer, part);  // body armour casts no shadow of its own
    }
    for (int body_type = 1; body_type < 8; ++body_type) frame.same_as[48 + body_type] = layer_body;
    return frame;
}

}  // namespace

namespace figure {

std::vector<shape> layer_shapes(const std::vector<shape>& all, int layer) {
    std::vector<shape> out;
    for (const shape& s : all)
        if (s.look.layer == layer) out.push_back(s);
    return out;
}

std::vector<shape> facing_way(std::vector<shape> shapes, int facing) {
    turn_all(shapes, 90 - 45.0 * facing);  // the model faces north
    return shapes;
}

palette body_colours(int palette_number) {
    auto body = [](u16 skin_colour, u16 hair_colour, u16 tunic_colour, u16 trousers_colour, u16 trim_colour) {
        return ramp_palette({rgb(4, 4, 3), skin_colour, hair_colour, tunic_colour, trousers_colour, rgb(10, 7, 4),
                             rgb(2, 2, 2), trim_colour});
    };
    if (palette_number == cat::villager_green.palette)
        return body(rgb(25, 19, 14), rgb(22, 18, 9), rgb(8, 13, 7), rgb(9, 8, 7), rgb(18, 14, 8));
    if (palette_number == cat::trader.palette)
        return body(rgb(22, 15, 10), rgb(5, 4, 3), rgb(16, 8, 6), rgb(8, 7, 9), rgb(22, 18, 8));
    if (palette_number == cat::guard.palette)
        return body(rgb(23, 16, 12), rgb(3, 3, 3), rgb(12, 12, 13), rgb(7, 7, 8), rgb(14, 4, 4));
    if (palette_number == cat::clansman.palette)  // a yellow robe over sand-coloured trousers
        return body(rgb(20, 13, 8), rgb(2, 2, 2), rgb(26, 21, 5), rgb(21, 17, 11), rgb(20, 5, 3));
    return body(rgb(24, 17, 12), rgb(11, 7, 4), rgb(7, 10, 16), rgb(12, 10, 8), rgb(20, 17, 9));
}

palette weapon_colours() {
    return ramp_palette({rgb(4, 4, 3), rgb(18, 19, 21), rgb(13, 9, 5), rgb(8, 5, 3), rgb(23, 18, 7), rgb(24, 23, 19),
                         rgb(20, 6, 4)});
}
palette armour_colours() { return ramp_palette({rgb(4, 4, 3), rgb(15, 10, 6), rgb(9, 6, 4), rgb(18, 18, 19)}); }
palette helmet_colours() { return ramp_palette({rgb(4, 4, 3), rgb(15, 15, 17), rgb(10, 7, 4), rgb(22, 17, 7)}); }
palette shield_colours() {
    return ramp_palette({rgb(4, 4, 3), rgb(16, 7, 5), rgb(13, 13, 14), rgb(22, 17, 8), rgb(13, 9, 5)});
}

}  // namespace figure

void add_figure_palettes(fixture::graph_res_contents& graph) {
    auto put = [&](int number, const palette& colours) { fixture::set_graph_palette(graph, number, colours.data()); };
    for (const cat::human_palette& h : cat::human_palettes) put(h.palette, body_colours(h.palette));
    put(cat::palette_weapons, weapon_colours());
    put(cat::palette_leather_armour, armour_colours());
    put(cat::palette_helmet, helmet_colours());
    put(cat::palette_shield, shield_colours());
    // A blinking target shows every ramp in one red.
    put(cat::palette_blink, ramp_palette(std::vector<u16>(ramp_count, rgb(30, 8, 6))));
}

fixture::heroes_res_contents human_figures() {
    const animation_plan plan = human_animations();
    const int poses = static_cast<int>(plan.poses.size());
    fixture::heroes_res_contents contents;
    for (int facing = 0; facing < 8; ++facing)
        for (const pose& p : plan.poses) contents.frames.push_back(fixture::human_frame_bytes(frame_of(p, facing)));
    for (int action = 0; action < 21; ++action)
        for (int facing = 0; facing < 8; ++facing) {
            std::vector<int> frames;
            for (const int pose_number : plan.actions[action]) frames.push_back(facing * poses + pose_number);
            fixture::set_human_animation(contents, action, facing, frames);
        }
    return contents;
}

}  // namespace sample_world::art

// The scenes of the sample world's videos: the painted landscape of its
// screens with Kiringholm's houses, a hamlet or the desert clan's camp on
// it, the heroes' figures posed large (fallen, or raising their weapons),
// and captions in the game's fonts.
#include "support/fast_in_debug.h"

#include "base/cp866.h"
#include "gfx/fonts.h"
#include "sample/sample_world_art_figure.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_parts.h"
#include "sample/sample_world_video_scenes.h"
#include "sample/sample_world_videos.h"

namespace sample_world::videos {
namespace cat = catalogue;
namespace fig = art::figure;
namespace {

constexpr view_rect whole_screen = {0, 0, screen_w, screen_h};
constexpr u16 outline_colour = rgb(2, 2, 1);

// ---------------------------------------------------------------- the heroes

// A hero as the videos show him: his colours and what he holds and wears,
// by the figure's layers.
struct hero_look {
    int palette;
    std::vector<int> layers;
};

hero_look look_of(int hero_class) {
    switch (hero_class) {
    case 0: return {cat::villager_blue.palette, {fig::axe_hand, fig::axe_off_hand, fig::armour}};
    case 1: return {cat::villager_green.palette, {fig::bow_hand, fig::armour, fig::helmet}};
    case 2: return {cat::guard.palette, {fig::sword_hand, fig::armour, fig::helmet, fig::shield_arm}};
    default: return {cat::trader.palette, {fig::axe_hand, fig::armour, fig::helmet, fig::shield_arm}};
    }
}

// The colours of a figure layer: the hero's own for his body, the kind's
// for what he wears, the weapons' for the rest.
const art::palette& colours_of_layer(const art::palette& body, int layer) {
    static const art::palette weapons = fig::weapon_colours(), armour = fig::armour_colours(),
                              helmet = fig::helmet_colours(), shield = fig::shield_colours();
    if (layer == fig::layer_body) return body;
    if (layer == fig::armour) return armour;
    if (layer == fig::helmet) return helmet;
    if (layer == fig::shield_arm) return shield;
    return weapons;
}

// The hero posed, facing the viewer, drawn with the camera into a picture
// of w x h (5:5:5), each layer in its own colours, outlined.
canvas hero_picture(const hero_look& look, const fig::pose& p, const art::camera& cam, int w, int h) {
    const std::vector<art::shape> all = fig::facing_way(fig::figure_shapes(p), 5);
    std::vector<art::shape> shown = fig::layer_shapes(all, fig::layer_body);
    for (const int layer : look.layers) {
        const std::vector<art::shape> part = fig::layer_shapes(all, layer);
        shown.insert(shown.end(), part.begin(), part.end());
    }
    art::render r(w, h);
    art::draw_shapes(r, shown, cam);
    const art::palette body = fig::body_colours(look.palette);
    canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = r.at(x, y);
            if (r.index[at] >= 0)
                c.set(x, y, colours_of_layer(body, r.layer[at])[static_cast<std::size_t>(r.index[at])]);
        }
    canvas outlined = c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.get(x, y) == clear && (c.get(x - 1, y) != clear || c.get(x + 1, y) != clear ||
                                         c.get(x, y - 1) != clear || c.get(x, y + 1) != clear))
                outlined.set(x, y, outline_colour);
    return outlined;
}

fig::pose raising_the_weapon() {
    fig::pose p;
    p.arm[1] = {2.8, 0.3, 0.3}, p.blade_pitch = 3.0;
    p.arm[0] = {0.6, 0.25, 0.9}, p.off_blade_pitch = 1.2;
    p.draw = 0;
    p.settle = true;
    return p;
}

// As the dying lie at the end of their fall: on the back, arms flung out.
fig::pose fallen() {
    fig::pose p;
    p.fall = -1.55, p.lean = 0.05, p.knee[0] = p.knee[1] = 0.16;
    p.arm[0] = p.arm[1] = {0.35, 0.9, 0.4};
    p.blade_pitch = p.off_blade_pitch = 0.9;
    p.yaw = 28;
    p.settle = true;
    return p;
}

// ---------------------------------------------------------------- places

// A log house with a pitched roof and a lit window, its foot at (x, y).
void log_house(canvas& c, int x, int y, int size, u16 roof) {
    const int w = 9 * size, h = 5 * size;
    fill_rect(c, x - w / 2, y - h, x + w / 2, y, rgb(13, 8, 4));
    for (int row = y - h; row < y; row += size) line(c, x - w / 2, row, x + w / 2, row, 1, rgb(8, 5, 2));
    fill_triangle(c, x - w / 2 - size, y - h, x, y - h - 4 * size, x + w / 2 + size, y - h, roof);
    fill_rect(c, x - size, y - 3 * size, x + size, y - size, rgb(28, 22, 9));
}

// Kiringholm on the hills' near slope: a row of red-roofed houses.
void kiringholm(canvas& c, int y, int size) {
    for (int k = 0; k < 7; ++k) log_house(c, 110 + 135 * k, y + 22 * (k % 3), size, rgb(17, 4, 3));
}

// A tent of the desert clan, yellow with a dark door, its foot at (x, y).
void tent(canvas& c, int x, int y, int size) {
    fill_triangle(c, x - 6 * size, y, x, y - 7 * size, x + 6 * size, y, rgb(26, 21, 5));
    fill_triangle(c, x - size, y, x, y - 3 * size, x + size, y, rgb(6, 4, 1));
    line(c, x, y - 7 * size, x, y - 9 * size, 2, rgb(8, 5, 2));
}

// A banner on its pole: standing, or fallen across the ground.
void banner(canvas& c, int x, int y, u16 colour, bool standing) {
    if (standing) {
        line(c, x, y, x, y - 260, 4, rgb(8, 5, 2));
        fill_rect(c, x + 2, y - 258, x + 110, y - 190, colour);
        fill_disc(c, x + 56, y - 224, 18, rgb(28, 26, 20));
        return;
    }
    line(c, x - 120, y, x + 140, y - 40, 4, rgb(8, 5, 2));
    fill_triangle(c, x + 40, y - 24, x + 140, y - 40, x + 120, y + 20, colour);
}

// ---------------------------------------------------------------- captions

canvas caption(const char* title, int title_scale, const char* line_below) {
    canvas c(width, height);
    const int top = 46;
    draw_label_centred(c, &font_white, 0, width - 1, top, title, title_scale);
    if (line_below != nullptr) draw_label_centred(c, &font_brown, 0, width - 1, top + 18 * title_scale + 8, line_below, 2);
    return c;
}

// The tune lasts as long as the pictures.
constexpr double tune_beat = 1.0 * frame_count / frames_per_second / 8;

}  // namespace

scene poster() {
    scene s;
    s.backdrop = landscape(0);
    kiringholm(s.backdrop, 640, 12);
    s.first = {0, 168, 800, 600};
    s.last = {224, 168, 800, 600};
    s.caption = caption("Хедран"_cp866z, 5, "Кирингхольм ждет героя"_cp866z);
    s.caption_from = 8;
    s.fade_in = 8;
    s.music = {{69, 72, 76, 74, 72, 69, 67, 69}, {45, 45, 48, 48, 43, 43, 45, 45}, tune_beat};
    return s;
}

scene game_over() {
    scene s;
    s.backdrop = landscape(5);
    const art::camera above{330, 170, 3.0, 0.45};
    paste(s.backdrop, hero_picture(look_of(2), fallen(), above, 600, 300), 212, 450);
    s.first = whole_screen;
    s.last = {232, 300, 560, 420};
    s.caption = caption("Герой пал"_cp866z, 4, "Игра окончена"_cp866z);
    s.caption_from = 6;
    s.fade_out = 12;
    s.music = {{69, 67, 65, 64, 62, 60, 57, 57}, {45, 43, 41, 40, 38, 36, 33, 33}, tune_beat};
    return s;
}

scene village_taken(bool first_nation) {
    scene s;
    s.backdrop = landscape(first_nation ? 1 : 3);
    if (first_nation) {
        for (int k = 0; k < 4; ++k) log_house(s.backdrop, 180 + 220 * k, 640 + 30 * (k % 2), 16, rgb(9, 6, 3));
        banner(s.backdrop, 520, 740, rgb(22, 3, 2), true);
        s.caption = caption("Селение покорилось"_cp866z, 3, "Над ним поднят твой стяг"_cp866z);
        s.music = {{60, 64, 67, 72, 67, 72, 76, 72}, {36, 36, 43, 43, 41, 43, 48, 48}, tune_beat};
    } else {
        for (int k = 0; k < 5; ++k) tent(s.backdrop, 130 + 190 * k, 650 + 25 * (k % 2), 14);
        banner(s.backdrop, 500, 690, rgb(28, 24, 4), false);
        s.caption = caption("Враг сложил оружие"_cp866z, 3, "Стяг клана лежит в пыли"_cp866z);
        s.music = {{64, 65, 68, 65, 64, 62, 64, 52}, {40, 40, 41, 41, 38, 38, 40, 28}, tune_beat};
    }
    s.first = {0, 120, 800, 600};
    s.last = {224, 168, 800, 600};
    s.caption_from = 10;
    s.fade_in = 6;
    return s;
}

scene victory(int hero_class) {
    scene s;
    s.backdrop = landscape(0);
    kiringholm(s.backdrop, 600, 6);
    const art::camera front{130, 330, 3.2, 0.15};
    const std::vector<int> heroes = hero_class == 0 ? std::vector<int>{0, 2} : std::vector<int>{hero_class};
    for (std::size_t k = 0; k < heroes.size(); ++k) {
        const int x = heroes.size() == 1 ? 382 : 262 + 240 * static_cast<int>(k);
        paste(s.backdrop, hero_picture(look_of(heroes[k]), raising_the_weapon(), front, 260, 380), x, 380);
    }
    s.first = {262, 290, 500, 375};
    s.last = whole_screen;
    s.caption = caption("Победа!"_cp866z, 5, "Край спасен, и люди славят героя"_cp866z);
    s.caption_from = 14;
    s.fade_in = 6;
    s.music = {{62, 66, 69, 74, 73, 74, 78, 74}, {38, 38, 45, 45, 43, 45, 50, 50}, tune_beat};
    return s;
}

}  // namespace sample_world::videos

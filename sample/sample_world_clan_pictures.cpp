// What the player sees of the desert clan in INTERF.RES: the message box a
// raid puts up over the screen (the game writes the place's name and the
// news into it) with its OK button, and the icon of the raiders' brew.
#include "gfx/fonts.h"
#include "base/cp866.h"
#include "support/interface_res_writer.h"
#include "sample/sample_world_art.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_parts.h"

namespace sample_world {
namespace cat = catalogue;
namespace {

// Palette 0 (sample_world_interface.cpp): a brown ramp 1-15, the colour
// cube from 16, greys from 232.
constexpr int brown(int n) { return n; }
constexpr int cube(int r, int g, int b) { return 16 + 36 * r + 6 * g + b; }
constexpr int grey(int n) { return 232 + n; }

// The box the game draws at (400, 250): the place's name goes at its top
// (centred on x 615), the news below from (430, 290), the button at
// (570, 325).
constexpr int box_w = 430, box_h = 130;

bytes message_box() {
    canvas c(box_w, box_h);
    bevel_rect(c, 0, 0, box_w - 1, box_h - 1, brown(3), brown(12), brown(1));
    outline_rect(c, 4, 4, box_w - 5, box_h - 5, cube(4, 3, 1));
    line(c, 40, 34, box_w - 41, 34, 1, cube(3, 2, 0));  // under the title
    return encode8(c);
}

// "ОК" on the button, its glyphs as grey levels of their brightness.
void draw_ok(canvas& c, int dy) {
    canvas text(c.width, c.height);
    draw_label_centred(text, &font_white, 0, c.width - 1, (c.height - label_height) / 2 + dy, "ОК"_cp866z);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const int colour = text.get(x, y);
            if (colour == clear) continue;
            const int level = ((colour >> 10 & 31) + (colour >> 5 & 31) + (colour & 31)) * 23 / 93;
            c.set(x, y, grey(level));
        }
}

bytes ok_button(bool pressed) {
    canvas c(91, 41);
    bevel_rect(c, 0, 0, c.width - 1, c.height - 1, brown(pressed ? 5 : 7), brown(12), brown(1), pressed);
    draw_ok(c, pressed ? 1 : 0);
    return encode8(c);
}

// The brew: a round flask of amber drink stoppered with wood, in the item
// pictures' palette (its ramps 15 ochre, 2 wood).
bytes brew_icon() {
    constexpr int ochre = 15, wood = 2, size = 60;
    const std::vector<art::shape> flask = {art::ball({0, 0, -6}, 10, {ochre, 0, nullptr, 0}),
                                           art::capsule({0, 0, 2}, {0, 0, 10}, 3.4, {ochre, 1, nullptr, 0}),
                                           art::capsule({0, 0, 10}, {0, 0, 14}, 3, {wood, -1, nullptr, 0})};
    art::render r(size, size);
    art::draw_shapes(r, flask, {size / 2.0, size / 2.0, 1.6, 0.25});
    canvas c = art::layer_canvas(r);
    art::outline(c);
    return art::encode_part(c, art::opaque_bounds(c), 1);
}

}  // namespace

void add_clan_pictures(fixture::interf_res_contents& set) {
    set.pictures.push_back({cat::image_message_box, 0, message_box()});
    set.pictures.push_back({cat::image_ok, 0, ok_button(false)});
    set.pictures.push_back({cat::image_ok_pressed, 0, ok_button(true)});
    set.pictures.push_back({cat::brew.icon, 512u * cat::palette_items, brew_icon()});
}

}  // namespace sample_world

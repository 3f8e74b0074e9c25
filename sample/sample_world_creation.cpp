// The character creation screen, NEWHERO.RES: the sheet background with the
// four heroes dimmed at their buttons, each hero's picture in full colour for
// the one chosen, and the start and back buttons.
#include <vector>

#include "gfx/fonts.h"
#include "base/cp866.h"
#include "shell/creation.h"
#include "support/interface_res_writer.h"
#include "sample/sample_world_parts.h"

namespace sample_world {
namespace {

// The class buttons are the creation screen's controls 0-3; the hero's
// figure is shown 160 x 160 from its control's corner.
const screen_rect& class_rect(int k) { return creation_rects[control_class + k]; }
const int figure_x = creation_rects[control_figure].x1, figure_y = creation_rects[control_figure].y1;
// The start and back buttons (the sheet draws them at (130, 702) and
// (410, 702), inside their 19-row controls).
constexpr int button_w = 104, button_h = 16;
const char* const class_names[4] = {"Бродяга"_cp866z, "Охотник"_cp866z, "Наемник"_cp866z, "Дружинник"_cp866z};

struct class_look {
    u16 cloth;
    bool helmet;
    bool mail;
};

const class_look class_looks[4] = {
    {rgb(6, 14, 5), true, false},
    {rgb(5, 8, 18), true, false},
    {rgb(18, 6, 5), true, true},
    {rgb(17, 13, 6), false, true},
};

void draw_weapon(canvas& c, int k, int cx) {
    const u16 steel = rgb(24, 24, 26), wood = rgb(14, 9, 4);
    switch (k) {
    case 0:  // two knives
        line(c, cx - 20, 60, cx - 24, 46, 2, steel);
        line(c, cx + 20, 60, cx + 24, 46, 2, steel);
        break;
    case 1:  // a bow
        ring(c, cx + 26, 52, 18, 2, wood);
        fill_rect(c, cx + 26, 30, cx + 45, 75, clear);
        line(c, cx + 26, 34, cx + 26, 70, 1, rgb(28, 28, 24));
        break;
    case 2:  // a knife
        line(c, cx + 20, 60, cx + 24, 46, 2, steel);
        break;
    default:  // an axe
        line(c, cx + 22, 74, cx + 22, 34, 2, wood);
        fill_triangle(c, cx + 22, 34, cx + 34, 30, cx + 34, 46, steel);
        break;
    }
}

// Hero k as he stands at his button, without a frame.
canvas class_figure(int k) {
    const screen_rect& r = class_rect(k);
    const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1, cx = w / 2;
    const class_look& look = class_looks[k];
    canvas c(w, h);
    vertical_gradient(c, 0, 0, w - 1, h - 1, rgb(9, 8, 6), rgb(3, 3, 2));
    fill_rect(c, cx - 14, 40, cx + 14, 70, look.mail ? rgb(15, 15, 16) : look.cloth);
    fill_rect(c, cx - 12, 71, cx - 3, h - 8, look.cloth);
    fill_rect(c, cx + 3, 71, cx + 12, h - 8, look.cloth);
    fill_rect(c, cx - 20, 42, cx - 15, 64, look.cloth);
    fill_rect(c, cx + 15, 42, cx + 20, 64, look.cloth);
    fill_disc(c, cx, 28, 9, rgb(26, 20, 15));
    if (look.helmet) fill_rect(c, cx - 10, 17, cx + 10, 24, rgb(18, 18, 20));
    draw_weapon(c, k, cx);
    return c;
}

// The chosen hero: in full colour in a gold frame.
bytes class_picture(int k) {
    canvas c = class_figure(k);
    outline_rect(c, 0, 0, c.width - 1, c.height - 1, gold, 2);
    return encode16(c);
}

void draw_panel(canvas& c, const screen_rect& r) { sample_world::draw_panel(c, r.x1, r.y1, r.x2, r.y2); }

bytes sheet_background() {
    canvas c = landscape(3);
    const screen_rect& heroes = creation_panels[0];
    draw_panel(c, heroes);
    draw_label_centred(c, &font_white, heroes.x1, heroes.x2, 40, "Создание героя"_cp866, 2);
    // The heroes not chosen show dimmed, with their names below.
    for (int k = 0; k < 4; ++k) {
        const screen_rect& r = class_rect(k);
        draw_box(c, r.x1 - 4, r.y1 - 4, r.x2 + 4, r.y2 + 4);
        canvas figure = class_figure(k);
        shade_rect(figure, 0, 0, figure.width - 1, figure.height - 1, black, 3, 5);
        paste(c, figure, r.x1, r.y1);
        draw_label_centred(c, &font_brown, r.x1 - 30, r.x2 + 30, r.y2 + 8, class_names[k]);
    }
    // The description's text box, the hero's level with his figure's window
    // and his attributes, and his skills, each in a panel of its own.
    for (int k = 1; k < 4; ++k) draw_panel(c, creation_panels[k]);
    draw_box(c, figure_x - 2, figure_y - 2, figure_x + 161, figure_y + 161);
    return encode16(c);
}

bytes sheet_button(const char* text, bool pressed) {
    canvas c(button_w, button_h);
    bevel_rect(c, 0, 0, button_w - 1, button_h - 1, pressed ? rgb(10, 7, 3) : panel_face, panel_light, panel_dark,
               pressed);
    draw_label_centred(c, pressed ? &font_white : &font_brown, pressed ? 1 : 0, button_w - 1, pressed ? 2 : 1, text);
    return encode16(c);
}

}  // namespace

bool write_creation_pictures(const std::string& folder) {
    std::vector<bytes> pictures = {sheet_background()};
    for (int k = 0; k < 4; ++k) pictures.push_back(class_picture(k));
    pictures.push_back(sheet_button("Назад"_cp866z, false));
    pictures.push_back(sheet_button("Назад"_cp866z, true));
    pictures.push_back(sheet_button("Начать"_cp866z, false));
    pictures.push_back(sheet_button("Начать"_cp866z, true));
    return fixture::write_newhero_res(folder, pictures);
}

}  // namespace sample_world

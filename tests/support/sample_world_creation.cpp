// The character creation screen, NEWHERO.RES: the sheet background, the four
// class pictures at their buttons, and the start and back buttons.
#include <vector>

#include "gfx/fonts.h"
#include "shell/cp866.h"
#include "shell/find_rect.h"
#include "support/interface_res_writer.h"
#include "support/sample_world_parts.h"

namespace sample_world {
namespace {

// The class buttons of the creation screen (rows 0-3 of its controls).
const screen_rect class_rects[4] = {
    {191, 109, 266, 200}, {191, 244, 266, 333}, {335, 244, 409, 333}, {335, 109, 409, 200}};
// The hero's figure (160 x 160 from this corner) and the description box.
constexpr int figure_x = 547, figure_y = 75;
constexpr screen_rect description_rect = {52, 410, 550, 696};
// The start and back buttons (the sheet draws them at (130, 702) and
// (410, 702), inside their 19-row controls).
constexpr int button_w = 104, button_h = 16;

bytes sheet_background() {
    canvas c = landscape(3);
    draw_panel(c, 40, 20, 562, 392);
    draw_label_centred(c, &font_white, 40, 562, 40, "Создание героя"_cp866, 2);
    for (const screen_rect& r : class_rects) draw_box(c, r.x1 - 4, r.y1 - 4, r.x2 + 4, r.y2 + 4);
    draw_panel(c, description_rect.x1 - 12, description_rect.y1 - 12, description_rect.x2 + 12,
               description_rect.y2 + 2);
    // The sheet's labels, values and buttons on the right; the figure's
    // window bridges the two columns.
    draw_panel(c, 576, 24, 1012, 746);
    draw_panel(c, figure_x - 6, figure_y - 6, figure_x + 165, figure_y + 165);
    draw_box(c, figure_x - 2, figure_y - 2, figure_x + 161, figure_y + 161);
    return encode16(c);
}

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

bytes class_picture(int k) {
    const screen_rect& r = class_rects[k];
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
    outline_rect(c, 0, 0, w - 1, h - 1, gold);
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

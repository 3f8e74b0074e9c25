// The start-up picture and the menu screens: PICS\INTRO.RES, MENU.RES (the
// menu background, the options screen, the check mark and the menu items)
// and SAVE.RES (the load and save lists).
#include <vector>

#include "gfx/fonts.h"
#include "base/cp866.h"
#include "shell/menu_tables.h"
#include "support/interface_res_writer.h"
#include "support/picture_writer.h"
#include "sample/sample_world_parts.h"

namespace sample_world {
namespace {

// Every main menu picture is queued at this point and carries its item's
// place on the screen within itself.
constexpr int menu_queue_x = 358, menu_queue_y = 225;

// The daylight landscape (dusk 0) with the title at y 110 and scale 6, returned as one encoded
// picture.
bytes intro_picture() {
    canvas c = landscape(0);
    draw_title(c, 110, 6);
    return encode16(c);
}

// A darker landscape (dusk 2) with a smaller title at y 60, and a panel from (328, 205) to (700,
// 530) that holds the queue point (358, 225) and every item drawn relative to it.
bytes menu_background() {
    canvas c = landscape(2);
    draw_title(c, 60, 5);
    draw_panel(c, 328, 205, 700, 530);
    return encode16(c);
}

// Item i of the main menu, plain or highlighted, drawn inside its rectangle
// in the width every item has.
bytes menu_item(int i, bool highlighted) {
    // Indexed by the item number, so i must be 0 to 5, the same range write_menu_pictures loops
    // over.
    static const char* const labels[6] = {
        "Продолжить"_cp866z, "Сохранить"_cp866z, "Загрузить"_cp866z,
        "Новая игра"_cp866z, "Настройки"_cp866z, "Выход"_cp866z,
    };
    const screen_rect& r = main_menu_rects[i];
    // Screen coordinates are shifted by the queue point because the picture is drawn from there.
    // For example, left 390 − 358 = 32 and right 630 − 358 = 272, so the canvas is 273 pixels wide
    // and nothing is drawn in the 32 columns left of x0.
    const int x0 = menu_item_left - menu_queue_x, y0 = r.y1 - menu_queue_y;
    const int x1 = menu_item_right - menu_queue_x, y1 = r.y2 - menu_queue_y;
    canvas c(x1 + 1, y1 + 1);
    // A highlighted item gets a brighter fill and a 2-pixel gold outline; a plain item gets a
    // 1-pixel brown outline.
    fill_rect(c, x0, y0, x1, y1, highlighted ? rgb(11, 8, 3) : rgb(5, 4, 2));
    outline_rect(c, x0, y0, x1, y1, highlighted ? gold : rgb(14, 11, 6), highlighted ? 2 : 1);
    // The label's top is placed so the label_height-tall text sits vertically centred in the item
    // rectangle.
    draw_label_centred(c, highlighted ? &font_white : &font_brown, x0, x1, y0 + (y1 - y0 + 1 - label_height) / 2,
                       labels[i]);
    return encode16(c);
}

// Pairs a row index into options_rects with the text drawn beside that row's box.
struct options_label {
    int row;
    const char* text;
};

// Every row's label, ending left of the row's box.
const options_label options_labels[] = {
    {option_easy, "Сложность"_cp866z},
    {option_day_night_tint, "Смена дня и ночи"_cp866z},
    {option_auto_run, "Автобег"_cp866z},
    {option_glowing_flames, "Светящийся огонь"_cp866z},
    {option_panel_backdrop, "Без фона панелей"_cp866z},
    {option_cast_shadows, "Тени"_cp866z},
    {option_night_lighting, "Ночное освещение"_cp866z},
    {option_animated_water, "Анимация воды"_cp866z},
    {option_music, "Музыка"_cp866z},
    {option_sound, "Звуки"_cp866z},
    {option_item_legend, "Описания предметов"_cp866z},
    {option_legend_font, "Шрифт описаний"_cp866z},
    {option_status_font, "Шрифт подсказок"_cp866z},
};

// Integer division rounds down, so odd slack leaves the extra pixel below. For example, a
// 30-pixel-tall rectangle with y1 100 and a 14-pixel label gives 100 + 16 / 2 = 108.
int centred_text_row(const screen_rect& r) { return r.y1 + (r.y2 - r.y1 + 1 - label_height) / 2; }

// A bevelled button with its brown label centred both ways.
void draw_screen_button(canvas& c, const screen_rect& r, const char* text) {
    bevel_rect(c, r.x1, r.y1, r.x2, r.y2, panel_face, panel_light, panel_dark);
    draw_label_centred(c, &font_brown, r.x1, r.x2, centred_text_row(r), text);
}

bytes options_background() {
    canvas c = landscape(3);
    draw_panel(c, 110, 140, 910, 690);
    draw_label_centred(c, &font_white, 110, 910, 158, "Настройки"_cp866, 2);
    // options_rects ends at the first row whose x1 is −1; every row before it is a check box
    // except OK and Cancel, which are drawn as buttons below.
    for (int row = 0; options_rects[row].x1 != -1; ++row) {
        const screen_rect& r = options_rects[row];
        if (row != option_ok && row != option_cancel) draw_box(c, r.x1, r.y1, r.x2, r.y2);
    }
    for (const options_label& label : options_labels) {
        const screen_rect& r = options_rects[label.row];
        // Each label is right-aligned to end 12 pixels left of its row's box.
        draw_label_right(c, &font_brown, r.x1 - 12, centred_text_row(r), label.text);
    }
    // The three difficulty boxes stand side by side, easiest first.
    const screen_rect& hard = options_rects[option_hard];
    // A single label 12 pixels right of option_hard's box serves the whole row of difficulty
    // boxes.
    draw_label(c, &font_brown, hard.x2 + 12, centred_text_row(hard), "Легко, Норма, Трудно"_cp866);
    draw_screen_button(c, options_rects[option_ok], "Да"_cp866);
    draw_screen_button(c, options_rects[option_cancel], "Отмена"_cp866);
    return encode16(c);
}

// The same two strokes are drawn twice, first 5 pixels wide in the dark panel colour, then 3
// pixels wide in green over them. This leaves a dark edge about one pixel wide around the green
// tick on the 20 × 20 canvas.
bytes check_mark() {
    canvas c(20, 20);
    line(c, 3, 10, 8, 15, 5, panel_dark);
    line(c, 8, 15, 16, 3, 5, panel_dark);
    line(c, 3, 10, 8, 15, 3, rgb(12, 28, 8));
    line(c, 8, 15, 16, 3, 3, rgb(12, 28, 8));
    return encode16(c);
}

// The load and save lists share this layout and differ only in the title. Slot boxes are drawn
// until the entry whose x1 is −1.
bytes slot_list_background(const char* title) {
    canvas c = landscape(3);
    draw_panel(c, 270, 130, 760, 640);
    draw_label_centred(c, &font_white, 270, 760, 158, title, 2);
    for (int i = 0; save_slot_rects[i].x1 != -1; ++i) {
        const screen_rect& r = save_slot_rects[i];
        draw_box(c, r.x1, r.y1, r.x2, r.y2);
    }
    draw_screen_button(c, slot_list_back_button, "Назад в меню"_cp866);
    return encode16(c);
}

}  // namespace

// In MENU.RES's list the options background comes first, then the check mark, then each item plain
// followed by highlighted, so item i is at 2 + 2i plain and 3 + 2i highlighted. The && chain stops
// at the first failed write and returns false.
bool write_menu_pictures(const std::string& folder) {
    std::vector<bytes> menu = {options_background(), check_mark()};
    for (int i = 0; i < 6; ++i) {
        menu.push_back(menu_item(i, false));
        menu.push_back(menu_item(i, true));
    }
    // The load list goes first in SAVE.RES and the save list second.
    const std::vector<bytes> lists = {slot_list_background("Загрузить игру"_cp866z),
                                      slot_list_background("Сохранить игру"_cp866z)};
    return fixture::write_picture(folder, "INTRO.RES", intro_picture()) &&
           fixture::write_menu_res(folder, menu_background(), menu) && fixture::write_save_res(folder, lists);
}

}  // namespace sample_world

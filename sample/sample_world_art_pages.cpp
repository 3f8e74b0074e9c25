// The info pages over the map area (INTERF.RES): the page of the dialogue
// and the journal with the dialogue's answer sheet, the character sheet, the
// backdrop tile the panel backdrop option lays under them, the sheet's
// balance marker, the message box and the hint under a location's picture.
// Each is drawn on the screen place the game puts it, so a rectangle of the
// game's own tables is found at its screen position minus the picture's.
#include "support/fast_in_debug.h"

#include "gfx/fonts.h"
#include "base/cp866.h"
#include "support/interface_res_writer.h"
#include "sample/sample_world_art.h"
#include "sample/sample_world_interface_art.h"
#include "sample/sample_world_parts.h"
#include "ui/hit_test.h"
#include "ui/screen_rects.h"

namespace sample_world {
namespace {

constexpr int map_x = 140;                      // the pages' left edge on the screen
constexpr int page_w = 884, page_h = 708;       // the map area
constexpr int sheet_h = 639;                    // the sheet leaves the bag strip below it
constexpr int answers_y = 187;                  // the dialogue's second picture

// ---------------------------------------------------------------- the page (image 1)

// A brass arrow head pointing left (dir -1) or right (1) with its tip at x.
void arrow_head(canvas& c, int x, int y, int dir) {
    fill_triangle(c, x, y, x - 10 * dir, y - 7, x - 10 * dir, y + 7, brown(2));
    fill_triangle(c, x - dir, y, x - 9 * dir, y - 5, x - 9 * dir, y + 5, brass);
}

// The journal turns its pages by the two bands along the top; the page
// shows an arrow at the outer end of each.
bytes page() {
    canvas c(page_w, page_h);
    framed_parchment(c, 11);
    const screen_rect& back = journal_rects[0];
    const screen_rect& forward = journal_rects[1];
    const int y = (back.y1 + back.y2) / 2 + 4;
    arrow_head(c, back.x1 - map_x + 8, y, -1);
    arrow_head(c, forward.x2 - map_x - 8, y, 1);
    line(c, back.x1 - map_x + 22, y, forward.x2 - map_x - 22, y, 1, brown(6));
    return encode8(c);
}

// ---------------------------------------------------------------- the answers (image 0)

// A rule with a brass lozenge under the speaker's line, and a sunken border
// around the answers; the rest lets the page show through (an opaque
// picture costs a byte a pixel of the screen set's room).
bytes answer_sheet() {
    canvas c(page_w, page_h - answers_y);
    const int rule_y = 20, mid = page_w / 2;
    line(c, 60, rule_y, page_w - 61, rule_y, 1, brown(5));
    line(c, 60, rule_y + 1, page_w - 61, rule_y + 1, 1, brown(12));
    fill_triangle(c, mid - 12, rule_y, mid, rule_y - 7, mid + 12, rule_y, brass);
    fill_triangle(c, mid - 12, rule_y, mid, rule_y + 7, mid + 12, rule_y, brass);
    const int x0 = 30, y0 = 56, x1 = page_w - 35, y1 = page_h - answers_y - 22;
    outline_rect(c, x0, y0, x1, y1, brown(5), 2);
    outline_rect(c, x0 + 2, y0 + 2, x1 - 2, y1 - 2, brown(12), 1);
    return encode8(c);
}

// ---------------------------------------------------------------- the character sheet (image 2)

// The rectangle of screen_rects row `row`, moved into the sheet picture,
// from `left` pixels inside its left edge.
void sunken_row(canvas& c, int row, int inside, int left = 0) {
    const screen_rect& r = screen_rects[row];
    sunken(c, r.x1 - map_x + left, r.y1, r.x2 - map_x, r.y2, inside);
}

// The slider of the attack/defence balance: a groove with a notch at each of
// its eight places.
void balance_slider(canvas& c) {
    const screen_rect& r = screen_rects[hit_balance - 1];
    sunken(c, r.x1 - map_x, r.y1, r.x2 - map_x, r.y2, brown(3));
    for (int b = 0; b < 8; ++b) {
        const int x = r.x1 - map_x + 20 * b + 9;
        fill_rect(c, x, r.y2 - 4, x + 1, r.y2 - 3, brown(9));
    }
}

// What is mixed stays on the place, out of the bag, until it is taken off:
// the note under the place says so.
void mixing_place(canvas& c) {
    const screen_rect& r = screen_rects[mixing_place_row];
    const int x0 = r.x1 - map_x - 20, x1 = r.x2 - map_x + 20;
    sunken(c, r.x1 - map_x - 2, r.y1 - 2, r.x2 - map_x + 2, r.y2 + 2, brown(3));
    draw_label8_centred(c, &font_white, x0, x1, r.y1 - 20, "Смешивание"_cp866z);
    draw_label8_centred(c, &font_brown, x0, x1, r.y2 + 8, "Готовое снадобье"_cp866z);
    draw_label8_centred(c, &font_brown, x0, x1, r.y2 + 22, "снять щелчком"_cp866z);
}

bytes character_sheet() {
    canvas c(page_w, sheet_h);
    framed_parchment(c, 23);
    plate(c, 160 - map_x, 14, 540 - map_x, 54);  // the name and the hero's standing
    inset(c, 152 - map_x, 66, 600 - map_x, 348);  // the hints
    inset(c, 606 - map_x, 10, 1012 - map_x, 60);   // level and experience
    inset(c, 606 - map_x, 72, 1012 - map_x, 206);  // the attributes
    inset(c, 606 - map_x, 222, 1012 - map_x, 630); // the skills
    inset(c, 355 - map_x, 472, 600 - map_x, 622); // health to money
    for (int row = hit_first_attribute - 1; row < hit_keep_weapon - 1; ++row) sunken_row(c, row, brown(5));
    // An option's word stands 20 pixels inside its rectangle, whose left end
    // lies under the end of the row's label.
    for (int row = hit_keep_weapon - 1; row < hit_balance - 1; ++row) sunken_row(c, row, brown(4), 14);
    balance_slider(c);
    mixing_place(c);
    return encode8(c);
}

// ---------------------------------------------------------------- the backdrop (image 5)

// Dark stone courses that repeat across and down, 88 x 95.
bytes backdrop_tile() {
    canvas c(88, 95);
    for (int y = 0; y < 95; ++y)
        for (int x = 0; x < 88; ++x) {
            const int course = y / 19, shift = course % 2 == 0 ? 0 : 22;
            const bool joint = y % 19 == 18 || (x + shift) % 44 == 43;
            const int grain = static_cast<int>(art::hash01(x, y, 5) * 3);
            c.set(x, y, joint ? brown(1) : brown(2 + grain));
        }
    return encode8(c);
}

// ---------------------------------------------------------------- small pieces

// The balance marker (image 201): a brass pointer standing in the groove.
bytes balance_marker() {
    canvas c(14, 12);
    fill_triangle(c, 0, 0, 13, 0, 7, 11, brown(1));
    fill_triangle(c, 2, 1, 11, 1, 7, 9, bright_brass);
    return encode8(c);
}

// The message box (image 174): the title on its band, the text below it and
// the OK button under the text. The game wraps the text at 400 pixels from
// x 430, 30 pixels in from the box's left edge: the box leaves as much on
// the right.
bytes message_box() {
    canvas c(460, 135);
    bevel_rect(c, 0, 0, c.width - 1, c.height - 1, brown(3), brown(8), brown(1));
    outline_rect(c, 5, 5, c.width - 6, c.height - 6, brass, 1);
    line(c, 20, 34, c.width - 21, 34, 1, brown(7));
    return encode8(c);
}

// The hint under a location's picture (image 230).
bytes picture_hint() {
    canvas c(300, 34);
    plate(c, 0, 0, c.width - 1, c.height - 1);
    draw_label8_centred(c, &font_brown, 0, c.width - 1, 9, "Щелчок или клавиша - дальше"_cp866z);
    return encode8(c);
}

}  // namespace

void add_page_pictures(fixture::interf_res_contents& set) {
    auto add = [&](int index, bytes picture) { set.pictures.push_back({index, 0, std::move(picture)}); };
    add(0, answer_sheet());
    add(1, page());
    add(2, character_sheet());
    add(5, backdrop_tile());
    add(174, message_box());
    add(201, balance_marker());
    add(230, picture_hint());
}

}  // namespace sample_world

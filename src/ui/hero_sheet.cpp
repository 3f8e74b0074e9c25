/*
 * Queues the hero sheet of character creation as draw requests: the background, the class picture,
 * the level and reputation heading, the attribute and skill lines, carry weight and squad size,
 * the two buttons and the hero's figure. draw_hero_sheet queues these in that order, so later
 * items overlay earlier ones. The figure is the one part drawn at once, into hero_figure with the
 * surface width and clip switched to that picture, and then queued as an overlay. attribute_raises
 * and skill_raises decide which values show white with a lowering mark. creation_rects serves as
 * the find_rect hit table for the same controls.
 */
#include "ui/hero_sheet.h"

#include <cstdio>
#include <cstring>

#include "base/cp866.h"
#include "data/interface_pictures.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "ui/item_legends.h"
#include "ui/sheet_labels.h"
#include "ui/status_line.h"
#include "ui/word_wrap.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "view/location_view.h"
#include "view/unit_figure.h"

// A nonzero entry marks an attribute raised during this creation; queue_value_lines then draws its
// value white and adds the lowering mark. Only zero versus nonzero is tested here.
u8 attribute_raises[attribute_count];
u8 skill_raises[skill_count];

namespace {

// Skill rows are 20 pixels apart from 346; for example skill 2 starts at 386.
constexpr i32 skill_row_top(i32 s) {
    // The rows of skill 16 start one pixel lower than the rest.
    return 346 + 20 * s + (s == skill_sorcery ? 1 : 0);
}

// Entries 0-3 are the class picture boxes, indexed by class, because draw_hero_sheet places class
// k's picture at entry k's top-left. Each attribute row is 18 pixels tall (y to y + 17) and rows
// are 20 apart from 131, so attribute 2 covers 171-188.
constexpr std::array<screen_rect, creation_rect_count + 1> build_creation_rects() {
    std::array<screen_rect, creation_rect_count + 1> t{};
    t[0] = {191, 109, 266, 200};
    t[1] = {191, 244, 266, 333};
    t[2] = {335, 244, 409, 333};
    t[3] = {335, 109, 409, 200};
    for (i32 a = 0; a < attribute_count; ++a) {
        const i32 y = 131 + 20 * a;
        t[control_raise_attribute + a] = {930, y, 960, y + 17};
        t[control_lower_attribute + a] = {965, y, 990, y + 17};
        t[control_attribute_name + a] = {620, y, 925, y + 17};
    }
    for (i32 s = 0; s < skill_count; ++s) {
        // bottom leaves out the sorcery offset, so that skill's boxes are one pixel shorter than
        // the others.
        const i32 y = skill_row_top(s), bottom = 346 + 20 * s + 17;
        t[control_raise_skill + s] = {930, y, 960, bottom};
        t[control_lower_skill + s] = {965, y, 990, bottom};
        t[control_skill_name + s] = {620, y, 925, bottom};
    }
    t[control_max_weight] = {620, 271, 925, 288};
    t[control_max_squad] = {620, 291, 925, 308};
    t[control_free_points] = {786, 44, 990, 63};
    t[control_start] = {100, 699, 243, 717};
    t[control_back] = {380, 699, 520, 717};
    // A single point; only its top-left is used, as the figure's position.
    t[control_figure] = {547, 75, 547, 75};
    t[control_description] = {52, 410, 550, 696};
    // An x1 of -1 stops find_rect's scan.
    t[creation_rect_count] = {-1, 0, 0, 0};
    return t;
}

constexpr i32 sheet_background = 503;
constexpr i32 first_class_picture = 504;  // 504-507, one for each class
constexpr i32 back_button = 508, back_button_pressed = 509;
constexpr i32 start_button = 510, start_button_pressed = 511;
constexpr i32 screen_right = screen_width - 1, screen_bottom = screen_height - 1;

// Each button's picture sits this far into its control.
constexpr i32 button_dx = 30, button_dy = 3;

// The value lines: labels end at one column, values at the next, then the
// raise and lowering marks.
constexpr i32 label_right = 870, value_right = 920, raise_mark_x = 950, lower_mark_x = 970;
// The text lines start one pixel above their hit boxes (130 against 131, 345 against 346).
constexpr i32 first_attribute_y = 130, first_skill_y = 345, line_step = 20;
constexpr i32 max_weight_y = 270, max_squad_y = 290;
// Caps charisma / 20 + 1: charisma 45 gives 3, and 130 would give 7 anyway.
constexpr i32 squad_limit = 7;
constexpr i32 body_type_like_first_class = 6;

// The hero's figure is drawn off screen into a picture of its own and the
// top 160 rows of it are shown. It stays in place until the frame is drawn.
constexpr i32 figure_width = 160, figure_height = 256, figure_shown = 160;
// 160 × 256 16-bit pixels; zero is black, which the overlay treats as transparent.
u16 hero_figure[figure_width * figure_height];

void text_at(const char* text, const glyph_font* font, i32 x, i32 y) {
    queue_text(text, font, x, y, 0, 0, screen_right, screen_bottom);
}

// Right-aligns by starting the text one text width left of `right`.
void text_ending_at(const char* text, const glyph_font* font, i32 right, i32 y) {
    text_at(text, font, right - text_width(font, text), y);
}

void number_at(i32 value, const glyph_font* font, i32 x, i32 y) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    text_at(digits, font, x, y);
}

void number_ending_at(i32 value, const glyph_font* font, i32 right, i32 y) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    text_ending_at(digits, font, right, y);
}

void overlay_at(i32 image, i32 x, i32 y) {
    if (const void* picture = interface_picture(image))
        queue_overlay(picture, nullptr, x, y, 0, 0, screen_right, screen_bottom);
}

// The class whose picture shows the hero; -1 for a body type no class has.
i32 class_of_body_type(i32 body_type) {
    // Body type 6 borrows class 0's picture; types 0 to hero_class_count - 1 map to themselves.
    if (body_type == body_type_like_first_class) return 0;
    return body_type >= 0 && body_type < hero_class_count ? body_type : -1;
}

void queue_heading() {
    text_at("Уровень"_cp866z, &font_brown, 658, 44);
    number_at(hero->level, &font_brown, 748, 44);
    text_at("Репутация"_cp866z, &font_brown, 658, 59);
    text_at(reputation_title(reputation), &font_brown, 786, 59);
    const char* free_label = sheet_labels[label_free_points].text;
    text_at(free_label, &font_brown, 786, 44);
    // The free-points number starts 10 pixels after the label's end: with a 60-pixel label it
    // starts at 856.
    number_at(hero->free_points, &font_brown, 796 + text_width(&font_brown, free_label), 44);
}

// One attribute or skill: a value raised during this creation shows white
// and can be lowered ("_"); "+" while it can be raised.
void queue_value_line(const char* label, i32 value, i32 y, bool raised, bool can_raise) {
    // Labels end at column 870 and values at 920, so numbers of any width line up on the right.
    text_ending_at(label, &font_brown, label_right, y);
    number_ending_at(value, raised ? &font_white : &font_brown, value_right, y);
    if (can_raise) text_at("+", &font_green, raise_mark_x, y);
    if (raised) text_at("_", &font_green, lower_mark_x, y);
}

void queue_value_lines() {
    for (i32 a = 0; a < attribute_count; ++a)
        queue_value_line(sheet_labels[label_first_attribute + a].text, hero->base_attributes[a],
                         first_attribute_y + line_step * a, attribute_raises[a] != 0,
                         attribute_raise_cost(hero, a) != 0);
    for (i32 s = 0; s < skill_count; ++s)
        queue_value_line(sheet_labels[label_first_skill + s].text, hero->skills[s], first_skill_y + line_step * s,
                         skill_raises[s] != 0, skill_can_raise(hero, s) != 0);
}

void queue_weight_and_squad() {
    char weight[16];
    // Carry capacity is divided by 1000 with one decimal: 45000 reads "45.0".
    std::snprintf(weight, sizeof weight, "%4.1f", unit_carry_capacity(hero) * 0.001);
    text_ending_at(sheet_labels[label_max_weight].text, &font_brown, label_right, max_weight_y);
    text_ending_at(weight, &font_brown, value_right, max_weight_y);
    const i32 squad = hero->attributes[attr_charisma] / 20 + 1;
    text_ending_at(sheet_labels[label_max_squad].text, &font_brown, label_right, max_squad_y);
    number_ending_at(squad < squad_limit ? squad : squad_limit, &font_brown, value_right, max_squad_y);
}

void queue_buttons(i32 buttons) {
    const screen_rect& start = creation_rects[control_start];
    const screen_rect& back = creation_rects[control_back];
    // Each button picture sits 30, 3 into its control; start is drawn at 130, 702.
    overlay_at(buttons == sheet_start_pressed ? start_button_pressed : start_button, start.x1 + button_dx,
               start.y1 + button_dy);
    overlay_at(buttons == sheet_back_pressed ? back_button_pressed : back_button, back.x1 + button_dx,
               back.y1 + button_dy);
}

// Draws the hero into the figure picture at once and queues the picture,
// black being transparent.
void queue_hero_figure() {
    // Clearing to black makes every pixel the figure does not cover transparent in the overlay.
    std::memset(hero_figure, 0, sizeof hero_figure);
    // Width and clip must point at the figure picture while draw_unit runs, and must be restored
    // afterwards, or later drawing would use 160-pixel rows.
    set_surface_width(figure_width);
    set_clip(0, 0, figure_width - 1, figure_height - 1);
    view_main_pass = 1;  // opaque
    draw_unit(hero_figure, hero, 0, 0);
    set_surface_width(screen_width);
    set_clip(0, 0, screen_right, screen_bottom);
    const screen_rect& at = creation_rects[control_figure];
    // The clip box queued with the picture is 160 × 160 from the figure's point, so only the top
    // rows appear.
    queue_overlay(hero_figure, raw_picture, at.x1, at.y1, at.x1, at.y1, at.x1 + figure_width - 1,
                  at.y1 + figure_shown - 1);
}

}  // namespace

const std::array<screen_rect, creation_rect_count + 1> creation_rects = build_creation_rects();

void draw_hero_sheet(i32 buttons) {
    if (const void* background = interface_picture(sheet_background))
        queue_image(background, nullptr, 0, 0, 0, 0, screen_right, screen_bottom);
    const i32 k = class_of_body_type(hero->body_type);
    // No class picture is drawn when the body type maps to -1.
    if (k >= 0) overlay_at(first_class_picture + k, creation_rects[k].x1, creation_rects[k].y1);
    queue_heading();
    queue_value_lines();
    queue_weight_and_squad();
    queue_buttons(buttons);
    queue_hero_figure();
}

// Out-of-range n queues nothing; the legend text is wrapped to the box width, 498 pixels.
void draw_sheet_description(i32 n) {
    if (n < 0 || n >= creation_description_count) return;
    const screen_rect& box = creation_rects[control_description];
    i32 y = box.y1;
    queue_wrapped_text(item_legends[first_creation_legend + n], &font_brown, box.x1, &y, box.x2 - box.x1, 0);
}

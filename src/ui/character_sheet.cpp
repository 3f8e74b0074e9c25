// The character sheet of the current unit: its level and experience,
// attributes and skills with the marks that say what can be raised, the
// options the player sets for it, health, armour, damage, load and money,
// and the description of the value under the pointer.
#include <cstdio>

#include "base/cp866.h"
#include "data/interface_pictures.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "ui/find_rect.h"
#include "ui/info_panel.h"
#include "ui/input_state.h"
#include "ui/interface_queue.h"
#include "ui/item_legends.h"
#include "ui/panels.h"
#include "ui/sheet_labels.h"
#include "ui/status_line.h"
#include "ui/word_wrap.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"
#include "view/camera.h"

namespace {

constexpr i32 screen_right = screen_width - 1;
// The bag strip stays open below the sheet.
constexpr i32 sheet_bottom = 638;
constexpr i32 sheet_image = 2, balance_marker_image = 201;

struct place {
    i32 x, y;
};

enum value_place : i32 {
    place_level = 0,
    place_experience = 1,
    place_free_points = 2,
    place_next_level = 3,
    place_first_attribute = 4,  // 4-9
    place_first_skill = 10,     // 10-29
    place_health = 30,
    place_poison = 31,
    place_armour = 32,
    place_damage = 33,
    place_weight = 34,
    place_max_weight = 35,
    place_money = 36,
    value_place_count = 37,
};

constexpr place sheet_value_places[value_place_count] = {
    {695, 18}, {800, 18}, {980, 38}, {800, 38},
    // The attributes.
    {830, 80}, {830, 100}, {830, 120}, {830, 140}, {830, 160}, {830, 180},
    // The skills.
    {920, 230}, {920, 250}, {920, 270}, {920, 290}, {920, 310}, {920, 330}, {920, 350}, {920, 370},
    {920, 390}, {920, 410}, {920, 430}, {920, 450}, {920, 470}, {920, 490}, {920, 510}, {920, 530},
    {920, 550}, {920, 570}, {920, 590}, {920, 610},
    // Health, poison, armour, damage, weight, maximum weight, money.
    {590, 480}, {590, 500}, {590, 520}, {590, 540}, {590, 560}, {590, 580}, {590, 600},
};

// The effective attribute stands this far right of the base one, a raise
// mark ("+") this far right of a value.
constexpr i32 effective_dx = 90, attribute_mark_dx = 135, skill_mark_dx = 45;

enum sheet_label_number : i32 {
    label_balance = 4,
    label_weapon_choice = 5,
    label_protect_hero = 6,
    label_healing = 7,
    label_last_placed = 40,
};

// The balance slider's left edge and top; the marker moves 20 pixels a step.
constexpr i32 balance_x = 395, balance_y = 361, balance_step = 20;
constexpr i32 balance_marker_dx = 2, balance_marker_dy = 3;

const char* const option_labels[7] = {
    "Запрещен"_cp866z, "Разрешен"_cp866z, "Да"_cp866z, "Нет"_cp866z,
    "Никогда"_cp866z,  "Здр<50"_cp866z,   "Здр<75"_cp866z,
};
constexpr i32 option_left_x = 345, option_right_x = 475;
constexpr i32 healing_option_x[3] = {345, 440, 525};

constexpr i32 name_centre_x = 350, name_y = 20, title_y = 35;

// The mixing place, inclusive.
constexpr screen_rect mixing_place = {200, 500, 289, 583};

// The rectangles whose description the sheet shows under the pointer:
// level, experience, free experience, next level; balance, weapon choice,
// protect the hero, healing mixtures; health, poison, armour, damage,
// weight, maximum weight, money; the attributes; the skills.
constexpr i32 first_attribute_hint = 15;
constexpr screen_rect sheet_hint_rects[] = {
    {614, 10, 731, 34},   {732, 10, 861, 34},   {862, 10, 1018, 56},  {614, 38, 861, 56},
    {145, 361, 600, 380}, {145, 381, 600, 400}, {145, 401, 600, 420}, {145, 421, 600, 440},
    {360, 481, 600, 500}, {360, 501, 600, 520}, {360, 521, 600, 540}, {360, 541, 600, 560},
    {360, 561, 600, 580}, {360, 581, 600, 600}, {360, 601, 600, 620},
    {614, 80, 920, 99},   {614, 100, 920, 119}, {614, 120, 920, 139}, {614, 140, 920, 159},
    {614, 160, 920, 179}, {614, 180, 920, 199},
    {614, 230, 920, 249}, {614, 250, 920, 269}, {614, 270, 920, 289}, {614, 290, 920, 309},
    {614, 310, 920, 329}, {614, 330, 920, 349}, {614, 350, 920, 369}, {614, 370, 920, 389},
    {614, 390, 920, 409}, {614, 410, 920, 429}, {614, 430, 920, 449}, {614, 450, 920, 469},
    {614, 470, 920, 489}, {614, 490, 920, 509}, {614, 510, 920, 529}, {614, 530, 920, 549},
    {614, 550, 920, 569}, {614, 570, 920, 589}, {614, 590, 920, 609}, {614, 610, 920, 629},
    {-1, -1, -1, -1},
};
// The codes above this lie on the sheet's options or values.
constexpr i32 last_code_without_hint = 0x38;
constexpr i32 hint_x = 160, hint_y = 75, hint_width = 430;

// ---------------------------------------------------------------- text

void text_from(const char* text, const glyph_font* font, i32 x, i32 y) { draw_text(frame_pixels, font, x, y, text); }

void text_ending_at(const char* text, const glyph_font* font, i32 right, i32 y) {
    text_from(text, font, right - text_width(font, text), y);
}

void text_centred(const char* text, const glyph_font* font, i32 centre, i32 y) {
    text_from(text, font, centre - text_width(font, text) / 2, y);
}

const char* number_text(i64 value) {
    static char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    return digits;
}

const char* kilograms_text(i64 grams) {
    static char text[24];
    std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(grams) * 0.001);
    return text;
}

void value_from(i64 value, value_place at) {
    text_from(number_text(value), &font_white, sheet_value_places[at].x, sheet_value_places[at].y);
}

void value_ending_at(i64 value, value_place at, i32 dx = 0) {
    text_ending_at(number_text(value), &font_white, sheet_value_places[at].x + dx, sheet_value_places[at].y);
}

void raise_mark(value_place at, i32 dx) {
    text_from("+", &font_green, sheet_value_places[at].x + dx, sheet_value_places[at].y);
}

// ---------------------------------------------------------------- the parts

void draw_option(i32 label, i32 x, i32 y, bool chosen) {
    text_from(option_labels[label], chosen ? &font_green : &font_white, x, y);
}

void draw_options(const unit* u, i32 label) {
    const i32 y = sheet_labels[label].y;
    if (label == label_weapon_choice) {
        const bool keeps = (u->flags & unit_flag_keep_weapon) != 0;
        draw_option(0, option_left_x, y, keeps);
        draw_option(1, option_right_x, y, !keeps);
    } else if (label == label_protect_hero) {
        const bool defends = (u->flags & unit_flag_defend_leader) != 0;
        draw_option(2, option_left_x, y, defends);
        draw_option(3, option_right_x, y, !defends);
    } else {
        const i32 chosen = (u->flags & unit_flag_balm_below_50) ? 1 : (u->flags & unit_flag_balm_below_75) ? 2 : 0;
        for (i32 k = 0; k < 3; ++k) draw_option(4 + k, healing_option_x[k], y, chosen == k);
    }
}

void draw_labels(const unit* u) {
    for (i32 n = 0; n <= label_last_placed; ++n) {
        const sheet_label& label = sheet_labels[n];
        if (n < label_balance) text_from(label.text, &font_white, label.x, label.y);
        else text_ending_at(label.text, &font_white, label.x, label.y);
        if (n == label_balance)
            draw_interface_image(frame_pixels, balance_marker_image,
                                 balance_x + balance_step * (u->balance & 7) + balance_marker_dx,
                                 balance_y + balance_marker_dy);
        else if (n >= label_weapon_choice && n <= label_healing)
            draw_options(u, n);
    }
}

void draw_name(const unit* u) {
    char name[unit_name_size];
    text_centred(unit_name(name, u), &font_white, name_centre_x, name_y);
    if (u == hero) text_centred(reputation_title(reputation), &font_white, name_centre_x, title_y);
}

void draw_mixing_item() {
    if (mixing_item == 0) return;
    const i32 icon = item_icon(mixing_item);
    const auto* picture = static_cast<const rle_sprite*>(interface_picture(icon));
    if (picture == nullptr) return;
    const i32 x = mixing_place.x1 + (mixing_place.x2 - mixing_place.x1 + 1 - picture->width) / 2;
    const i32 y = mixing_place.y1 + (mixing_place.y2 - mixing_place.y1 + 1 - picture->height) / 2;
    draw_interface_image(frame_pixels, icon, x, y);
}

// The health in points, where a last sixteenth still counts as one.
i64 health_points(const unit* u) {
    const i32 points = u->health / 16;
    return points == 0 && u->health != 0 ? 1 : points;
}

// The damage the unit deals with the weapons it fights with now: its ranged
// weapon while it chooses it and has ammunition, else the main hand and a
// melee weapon in the off hand.
i64 damage_shown(unit* u) {
    if (u->weapon_choice == 1 && u->equipment[slot_ranged] != 0 && u->ammo != 0) return unit_ranged_damage(u);
    i64 damage = unit_melee_damage(u, 0, 0);
    const baseobject* off = item_at(u->equipment[slot_off_hand]);
    if (off != nullptr && off->category == category_melee) damage += unit_melee_damage(u, 0, slot_off_hand);
    return damage;
}

void draw_values(unit* u) {
    value_from(u->level, place_level);
    value_from(u->experience, place_experience);
    value_from(u->next_level_experience, place_next_level);
    value_ending_at(u->free_points, place_free_points);
    for (i32 a = 0; a < attribute_count; ++a) {
        const value_place at = static_cast<value_place>(place_first_attribute + a);
        value_ending_at(u->base_attributes[a], at);
        value_ending_at(u->attributes[a], at, effective_dx);
        if (attribute_raise_cost(u, a) != 0) raise_mark(at, attribute_mark_dx);
    }
    for (i32 k = 0; k < skill_count; ++k) {
        const value_place at = static_cast<value_place>(place_first_skill + k);
        value_ending_at(u->skills[k], at);
        if (skill_can_raise(u, k)) raise_mark(at, skill_mark_dx);
    }
    value_ending_at(health_points(u), place_health);
    value_ending_at(u->poison_level, place_poison);
    value_ending_at(unit_armor(u), place_armour);
    value_ending_at(damage_shown(u), place_damage);
    const i32 carried = unit_carried_weight(u, 1), capacity = unit_carry_capacity(u);
    const place weight = sheet_value_places[place_weight], most = sheet_value_places[place_max_weight];
    text_ending_at(kilograms_text(carried), carried > capacity ? &font_green : &font_white, weight.x, weight.y);
    text_ending_at(kilograms_text(capacity), &font_white, most.x, most.y);
    value_ending_at(u->money, place_money);
}

// The description of the value or option under the pointer, unless a button
// was let go this tick.
void draw_hint() {
    if ((mouse_clicks & 3) != 0 || static_cast<i32>(hover_code) <= last_code_without_hint) return;
    const i32 r = find_rect(mouse_x, mouse_y, sheet_hint_rects);
    if (r < 0) return;
    const i32 legend = r < first_attribute_hint ? first_sheet_value_legend + r : first_sheet_value_legend + 4 + r;
    i32 y = hint_y;
    queue_wrapped_text(item_legends[legend], &font_white, hint_x, &y, hint_width, 1);
}

}  // namespace

void draw_character_sheet() {
    unit* u = current_unit;
    if (u == nullptr) {
        panel_mode = panel_map;
        return;
    }
    unit_recalc_stats(u);
    fill_panel_background(side_panel_width, view_top, screen_right, sheet_bottom);
    set_clip(side_panel_width, view_top, screen_right, sheet_bottom);
    draw_interface_image(frame_pixels, sheet_image, side_panel_width, view_top);
    draw_labels(u);
    draw_name(u);
    draw_mixing_item();
    draw_values(u);
    draw_hint();
}

/*
 * Runs the hero creation sheet. choose_class copies a class's starting hero from its world
 * database file into the hero record and zeroes the per-attribute and per-skill raise counters.
 * choose_class_with_preset then adds that class's weapon choice and sheet equipment. Each tick,
 * creation_tick finds the control under the pointer and either redraws the sheet with that
 * control's description or, on a left release, carries out the click. Control numbers form
 * consecutive ranges, so click_control and description_of both test them in the same order.
 */
#include "shell/creation.h"

#include <cstring>

#include "data/data_file.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "ui/hero_sheet.h"
#include "units/character_rules.h"
#include "units/movement.h"

const i32 class_reputation[hero_class_count] = {-30, 0, -100, 30};

namespace {

// What each class starts with on the sheet: its weapon choice and the
// display items (1-11) in its equipment slots, 0 for an empty slot.
struct class_preset {
    i8 weapon_choice;
    u16 equipment[equipment_slot_count];  // by equipment_slot
};
// Equipment values name item records: value v is items[v], which set_display_items fills from
// display_items[v - 1], so a 5 shows the melee item of type 101.
constexpr class_preset class_presets[hero_class_count] = {
    {0, {5, 4, 0, 6, 5}},
    {1, {5, 4, 0, 6, 0}},
    {0, {5, 0, 1, 8, 0}},
    {0, {3, 4, 1, 0, 0}},
};

struct display_item {
    i8 category;
    u8 type;
};
constexpr i32 display_item_count = 11;
constexpr display_item display_items[display_item_count] = {
    {category_body_armour, 190}, {category_body_armour, 189}, {category_melee, 104}, {category_ranged, 115},
    {category_melee, 101},       {category_helmet, 131},      {category_helmet, 199}, {category_helmet, 165},
    {category_ranged, 118},      {category_melee, 106},       {category_melee, 108},
};

constexpr i32 facing_viewer = 6;
// Lowering an attribute always gives back this many points, whatever attribute_raise_cost charged
// for the raise.
constexpr i32 attribute_refund = 2;

// A cost of 0 means the raise is not allowed now. Both the base and the current value go up, and
// attribute_raises counts the step so that lowering undoes only what this creation added.
void raise_attribute(i32 a) {
    const i32 cost = attribute_raise_cost(hero, a);
    if (cost == 0) return;
    ++hero->base_attributes[a];
    ++hero->attributes[a];
    hero->free_points = static_cast<u16>(hero->free_points - cost);
    ++attribute_raises[a];
}

void lower_attribute(i32 a) {
    if (attribute_raises[a] == 0) return;
    --hero->base_attributes[a];
    --hero->attributes[a];
    hero->free_points = static_cast<u16>(hero->free_points + attribute_refund);
    --attribute_raises[a];
    // Skills may have been raised under the higher attribute, and creation_trim_skills takes back
    // those the new value no longer allows.
    creation_trim_skills();
}

void raise_skill(i32 s) {
    const i32 cost = skill_can_raise(hero, s);
    if (cost == 0) return;
    ++hero->skills[s];
    hero->free_points = static_cast<u16>(hero->free_points - cost);
    ++skill_raises[s];
}

// Each lowering refunds exactly one point, the same amount creation_trim_skills adds and takes
// back when it tests a level.
void lower_skill(i32 s) {
    if (skill_raises[s] == 0) return;
    --hero->skills[s];
    ++hero->free_points;
    --skill_raises[s];
}

// Sends a click on control i; the sheet is drawn again after every change.
void click_control(i32 i) {
    if (i < control_raise_attribute) {
        if (!choose_class_with_preset(i)) return;
    } else if (i < control_lower_attribute) {
        raise_attribute(i - control_raise_attribute);
    } else if (i < control_raise_skill) {
        lower_attribute(i - control_lower_attribute);
    } else if (i < control_lower_skill) {
        raise_skill(i - control_raise_skill);
    } else if (i < control_attribute_name) {
        lower_skill(i - control_lower_skill);
    } else if (i == control_start) {
        game_mode = mode_start_game;
        draw_hero_sheet(sheet_start_pressed);
        return;
    } else if (i == control_back) {
        game_mode = mode_enter_menu;
        game_in_progress = 0;
        return_mode = mode_new_hero;
        draw_hero_sheet(sheet_back_pressed);
        return;
    } else {
        return;  // a description hot spot, the figure or the text box
    }
    // Every change above redraws the sheet with the description the clicked control has now, so a
    // raise that just became impossible shows none.
    creation_hint(i);
}

// The description control n names now; none for a raise or lowering that
// is not possible.
i32 description_of(i32 n) {
    if (n < 0) return description_none;
    if (n < control_raise_attribute) return description_class + n;
    if (n < control_lower_attribute)
        return attribute_raise_cost(hero, n - control_raise_attribute) ? description_raise_attribute
                                                                         : description_none;
    if (n < control_raise_skill)
        return attribute_raises[n - control_lower_attribute] ? description_lower_attribute : description_none;
    if (n < control_lower_skill)
        return skill_can_raise(hero, n - control_raise_skill) ? description_raise_skill : description_none;
    if (n < control_attribute_name)
        return skill_raises[n - control_lower_skill] ? description_lower_skill : description_none;
    // The names, the weight, the squad and the free points: texts 4-32 in
    // the order of their controls.
    if (n <= control_free_points) return description_attribute + (n - control_attribute_name);
    return description_none;
}

}  // namespace

i32 choose_class(i32 k) {
    if (k < 0 || k >= hero_class_count) return 0;
    reputation = class_reputation[k];
    const char* name = world_database_names[k];
    const plat::file_handle opened = open_data_file(name);
    if (opened < 0) return fail_naming_file("File with game resources not found", name);
    scoped_file file(opened);
    // The record is read into a local first, so a short file leaves the hero as it was.
    unit record;
    if (!read_at(file.handle, world_database_hero_offset, &record, sizeof record)) return fail_bad_file(name);
    *hero = record;
    // The counters start at zero for the new class, so none of its starting values can be lowered.
    std::memset(attribute_raises, 0, sizeof attribute_raises);
    std::memset(skill_raises, 0, sizeof skill_raises);
    std::memset(hero->equipment, 0, sizeof hero->equipment);
    hero->facing = facing_viewer;
    hero->flags = unit_flag_weapons_drawn;
    return 1;
}

i32 choose_class_with_preset(i32 k) {
    if (!choose_class(k)) return 0;
    const class_preset& preset = class_presets[k];
    hero->weapon_choice = preset.weapon_choice;
    std::memcpy(hero->equipment, preset.equipment, sizeof hero->equipment);
    // The record from the file holds no animation state of this run: the
    // figure on the sheet needs its frame before it is first drawn.
    unit_set_action(hero, action_stand);
    return 1;
}

void set_display_items() {
    for (i32 i = 0; i < display_item_count; ++i) {
        items[i + 1].category = display_items[i].category;
        items[i + 1].type = display_items[i].type;
    }
}

void creation_hint(i32 n) {
    const i32 d = description_of(n);
    draw_hero_sheet(sheet_no_button_pressed);
    if (d != description_none) draw_sheet_description(d);
}

// For each skill raised in this creation, the loop gives back one level and its point, then asks
// skill_can_raise whether that level could be bought again. If it could, the level and point are
// restored and the skill stops there; if not, the lowering stands and one raise is uncounted. For
// a skill raised twice to 7 whose cap is now 6, the first pass leaves it at 6, and the second
// restores 6 and stops.
void creation_trim_skills() {
    for (i32 s = 0; s < skill_count; ++s) {
        while (skill_raises[s] != 0) {
            ++hero->free_points;
            --hero->skills[s];
            if (skill_can_raise(hero, s)) {
                --hero->free_points;
                ++hero->skills[s];
                break;
            }
            --skill_raises[s];
        }
    }
}

void creation_tick() {
    const i32 i = find_rect(mouse_x, mouse_y, creation_rects.data());
    if (i < 0) {
        draw_hero_sheet(sheet_no_button_pressed);
        draw_sheet_description(description_general);
        return;
    }
    // Bit 1 of mouse_clicks marks a left release; without one the pointer only hovers, so the hint
    // follows it.
    if (!(mouse_clicks & 1)) {
        creation_hint(i);
        return;
    }
    click_control(i);
}

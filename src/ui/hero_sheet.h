#pragma once
// The sheet of the character creation screen: the heroes to choose from, the
// created hero's values and figure, and the description of the control under
// the pointer.
#include <array>

#include "base/types.h"
#include "data/units.h"
#include "ui/find_rect.h"

constexpr i32 hero_class_count = 4;

// How many points each attribute and skill was raised during this creation:
// only those can be taken back.
extern u8 attribute_raises[attribute_count];
extern u8 skill_raises[skill_count];

// The controls of the creation screen, searched with find_rect; one row
// (or a run of rows) a control.
constexpr i32 control_class = 0;  // 0-3: the four heroes
constexpr i32 control_raise_attribute = 4;  // 4-9
constexpr i32 control_lower_attribute = 10;  // 10-15
constexpr i32 control_raise_skill = 16;  // 16-35
constexpr i32 control_lower_skill = 36;  // 36-55
constexpr i32 control_attribute_name = 56;  // 56-61, description only
constexpr i32 control_skill_name = 62;  // 62-81, description only
constexpr i32 control_max_weight = 82;
constexpr i32 control_max_squad = 83;
constexpr i32 control_free_points = 84;
constexpr i32 control_start = 85;
constexpr i32 control_back = 86;
constexpr i32 control_figure = 87;  // the place of the hero's figure
constexpr i32 control_description = 88;  // the description text box
constexpr i32 creation_rect_count = 89;
// The rows, ended by a row whose x1 is -1.
extern const std::array<screen_rect, creation_rect_count + 1> creation_rects;

// The descriptions of the creation sheet (draw_sheet_description).
constexpr i32 description_none = -1;
constexpr i32 description_class = 0;  // 0-3 the heroes' stories
constexpr i32 description_attribute = 4;  // 4-9
constexpr i32 description_skill = 10;  // 10-29
constexpr i32 description_max_weight = 30;
constexpr i32 description_max_squad = 31;
constexpr i32 description_free_points = 32;
constexpr i32 description_raise_attribute = 33;
constexpr i32 description_lower_attribute = 34;
constexpr i32 description_raise_skill = 35;
constexpr i32 description_lower_skill = 36;
constexpr i32 description_general = 37;  // the pointer is over no control
constexpr i32 creation_description_count = 38;

// Which of the sheet's buttons is shown pressed.
enum sheet_buttons : i32 {
    sheet_back_pressed = -1,
    sheet_no_button_pressed = 0,
    sheet_start_pressed = 1,
};

// Queues the whole sheet for the next frame.
void draw_hero_sheet(i32 buttons);
// Queues description n (creation_description) wrapped into the text box.
void draw_sheet_description(i32 n);

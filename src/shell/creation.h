#pragma once
// Character creation: the player picks one of the four starting heroes, spends
// the hero's free points on attributes and skills with a description of what
// lies under the pointer, and starts the game or goes back to the menu. The
// hero being created is the first unit record itself.
#include <array>

#include "ui/find_rect.h"
#include "base/types.h"
#include "units/units.h"

// The hero as created, kept while the world database replaces the record.
extern unit hero_backup;

constexpr i32 hero_class_count = 4;

// How many points each attribute and skill was raised during this creation:
// only those can be taken back.
extern u8 attribute_raises[attribute_count];
extern u8 skill_raises[skill_count];
// The starting reputation of each class.
extern const i32 class_reputation[hero_class_count];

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

// Reads class k's starting hero from its world database over the hero's
// record and makes it ready for the sheet: raises cleared, nothing equipped,
// facing the viewer with weapons drawn, the class's reputation. 1; 0 after
// exit_program when the file is missing or too short (the record is then left
// as it was), and for a k that names no class.
i32 choose_class(i32 k);
// choose_class, then the class's weapon choice and display equipment and the
// standing animation. 1, or 0 after exit_program.
i32 choose_class_with_preset(i32 k);
// Gives item records 1-11 the categories and types of the equipment the
// sheet shows on the hero; the world database replaces them when the game
// starts.
void set_display_items();
// Draws the sheet with the description of control n under the pointer (none
// for a raise or lowering that is not possible now).
void creation_hint(i32 n);
// After an attribute was lowered: each skill raised during this creation
// comes down, a point back per step, until its cap allows it again.
void creation_trim_skills();

#pragma once
// Character creation: the player picks one of the four starting heroes, spends
// the hero's free points on attributes and skills with a description of what
// lies under the pointer, and starts the game or goes back to the menu. The
// hero being created is the first unit record itself.
#include "base/types.h"
#include "ui/hero_sheet.h"
#include "units/units.h"

// The hero as created, kept while the world database replaces the record.
extern unit hero_backup;

// The starting reputation of each class.
extern const i32 class_reputation[hero_class_count];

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

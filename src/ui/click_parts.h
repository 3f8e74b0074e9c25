#pragma once
// The parts of the click executors, one file per screen.
#include "base/types.h"

struct unit;

// A left click on the location view.
void map_click();
// A left click on the character sheet's controls (raise, options, balance).
void character_sheet_click(i32 kind);
// The hero walks up to the unit to talk with it.
void order_hero_talk(unit* partner);

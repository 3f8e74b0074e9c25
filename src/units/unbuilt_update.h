#pragma once
// Calls of the unit update into the thinking, the routines of arrival and
// arming, the alarm, the combat rules and the missiles, whose real homes are
// not written yet.
#include "shell/types.h"

struct unit;
struct group;

// The decision of an idle unit; 1 when it gave an order.
i32 unit_idle_think(group* g, unit* u);
// Carries out the unit's current order again; clears the re-plan bit.
void unit_replan(unit* u);
// A group that attacks on sight looks for an enemy in reach; 1 when it set a
// target.
i32 unit_find_enemy(group* g, unit* u);

// At a cell step or with the path used up: 1 when the walk is taken care of
// (stopped, planned again or arrived), 0 when the unit goes on with path[0].
i32 unit_path_step(unit* u);
// 1 when the unit calls the hero over to talk.
i32 unit_hail_hero(unit* u);
// The spent ammunition stack goes and another from the bag takes its place.
void unit_reload_ammo(unit* u);
// A wounded unit drinks healing balm from its bag as its flags ask.
void unit_drink_potions(unit* u);

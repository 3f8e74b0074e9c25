#pragma once
// The routines that thinking and the unit update choose: what happens at
// each cell step and at the end of a walk (chasing a target that moves,
// talking, opening a pile, searching a body, arriving at a training or patrol
// point, exit zones), keeping formation around the leader, wandering inside
// an area, choosing the next waypoint, hailing the hero, arming from the bag,
// reloading and drinking healing balm when wounded.
#include "base/types.h"

struct unit;

// The replacement of a path's last step when the chased unit moved to a
// neighbour of the old destination, by (direction from the old destination
// to its new cell, last step): a direction, side_step_none, or
// side_step_drop to drop the last step.
constexpr u8 side_step_none = 0xFF;
constexpr u8 side_step_drop = 0x80;
extern const u8 side_step_table[8][8];

// A talk opens when the partner stands within this many rows and columns;
// the hero is hailed from as near.
constexpr i32 talk_rows = 6;
constexpr i32 talk_cols = 3;

// At each step and at the end of a walk: 1 when the walk is taken care of
// (stopped, re-planned or arrived), 0 when the unit goes on with path[0].
i32 unit_path_step(unit* u);
// Walks to a free cell in formation around the group's leader when too far
// from it: the walk's result, 0 when none starts.
i32 unit_follow_leader(unit* u);
// Walks to a free cell of the rectangle near a random point of its middle:
// the walk's result, 0 when no cell is free.
i32 unit_goto_random_in_rect(unit* u, i32 row1, i32 col1, i32 row2, i32 col2);
// Chooses the next of the unit's waypoints that apply now and walks there,
// or starts its stay when already there: 1 or the walk's result, 0 when no
// waypoint applies.
i32 unit_patrol_next(unit* u);
// A person whose hail flag is set calls the hero standing near: the hero
// gets the order to talk to it. 1 when it called.
i32 unit_hail_hero(unit* u);

// Takes ammunition and the first usable items of the bag into the empty
// equipment slots, and chooses the ranged weapon when it can shoot.
void unit_ready_weapons(unit* u);
// Fills an empty equipment slot (0-4) from the bag: 1 when it holds an item
// afterwards.
i32 unit_equip_slot(unit* u, i32 slot);
// The spent ammunition stack is gone; the next fitting stack of the bag
// takes its place.
void unit_reload_ammo(unit* u);
// Drinks healing balm from the bag while health is below the unit's chosen
// threshold.
void unit_drink_potions(unit* u);

// The direction 0-7 of the step from cell 2 to the neighbouring cell 1; -1
// when the cells are no neighbours.
i32 adjacent_cell_direction(i32 row1, i32 col1, i32 row2, i32 col2);
// The first neighbour of (row, col), in direction order, that is free for
// the unit: 1 with the outputs written, else 0.
i32 free_neighbour_cell(unit* u, i32* out_row, i32* out_col, i32 row, i32 col);

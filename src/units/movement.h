#pragma once
// Starting what a unit does: an action with its animation and first step, a
// walk along a searched path, and the small fixed starters for standing,
// stopping, dying, shooting and striking. The unit update advances them tick
// by tick; behaviour, orders, scripts and location entry call them.
#include "base/types.h"

struct unit;

// Starts an action and, for a movement action, takes the first step of the
// path. The same movement action going on keeps its frame.
void unit_set_action(unit* u, i32 action);
// Sends the unit to (row, col) with an order mode (or a whole mode byte). 1
// when the walk started, was deferred (paused) or became a blow at an
// adjacent enemy; 0 when no walk starts, and also when the walk goes on along
// the new path without a new action.
i32 unit_move_to(unit* u, i32 row, i32 col, i32 mode);
// The walking or running animation that the unit's flags call for, without
// touching its step.
void unit_set_walk_animation(unit* u);
// Stands (now and then an idle fidget); a dormant creature stays down and a
// standing animation plays to its end first.
void unit_stand(unit* u);
// Drops the target and the order, keeping the lasting mode bits, and stands.
void unit_stop(unit* u);
// Health 0, order gone, a dying action; a creature of body type 15 leaves no
// body and is gone at once.
void unit_die(unit* u);
// Starts a shot: crossbow, bow, or a creature's attack.
void unit_start_shot(unit* u);
// Starts a melee blow (or a parry stance) and its delay.
void unit_start_blow(unit* u);

// What stepping into the next cell of the path found.
enum step_result : i32 {
    step_off_map = -1,  // the step leads off the grid: treated like a taken cell
    step_taken = 0,     // someone stands there or it is not walkable
    step_entered = 1,   // the unit's id moved there and row, col with it
};
// Takes the step `path[0]` when its cell is free; the cell it leads to is
// written to the outputs unless it is off the map.
step_result unit_enter_next_cell(unit* u, i32* next_row, i32* next_col);
// A step that could not be taken empties the path; when the unit's own
// target stands in the cell the step led to, that cell becomes the
// destination and the unit strikes at it. 1 when it strikes.
i32 unit_strike_blocking_target(unit* u, step_result result, i32 row, i32 col);

// The creature sprite set whose units leave no body: they vanish as they die.
constexpr i8 body_type_no_body = 15;

#pragma once
// The pieces of one unit's tick, shared by the files of the unit update: the
// thinking and order timers of an able unit, and one tick of each action.
#include "base/types.h"
#include "units/units.h"

struct unit;
struct group;

// The order: the low nibble of `mode`.
inline i32 order_of(const unit* u) { return u->mode & mode_low_nibble; }

// True when the unit faces `dir`; otherwise it turns one step toward it and
// the caller does nothing more this tick.
bool faces_or_turns(unit* u, i32 dir);

// Thinking, re-planning and the timers of pausing, sparring, practising and
// listening; only for an able unit.
void update_thinking(group* g, unit* u);

// One tick of each action. `g` is the group being visited.
void update_standing(group* g, unit* u);
void update_walking(group* g, unit* u);
void update_hurt(unit* u);
void update_dying(unit* u);
void update_shooting(unit* u);
void update_rising(unit* u);
void update_blow(unit* u);
void update_parry(unit* u);

// What a blow that landed does: `result` is the victim's `unit_take_melee_hit`
// answer (1 killed, 0 hurt, -1 hurt lightly, -2 dodged or parried).
void melee_hit_outcome(unit* attacker, unit* victim, i32 damage, i32 result, i32 hand);

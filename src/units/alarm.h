#pragma once
// Groups fight groups. A group belongs to factions (`sides`) and attacks
// factions (`hostility`); it becomes alarmed against one enemy group when a
// member is struck or shot or when its watch sees an enemy in its home area,
// and calms down again once no enemy is near. Alarmed groups make their idle
// members arm and attack.
#include "base/types.h"

struct group;

// Alarms the group against the group with index `attacker_group`: it attacks
// that group's factions from now on. A group that cannot be hostile, or that
// attacks on sight, is never alarmed; an index outside `groups` alarms
// nobody.
void group_alarm(group* g, i32 attacker_group);
// The periodic watch of one group: raises its alarm when an enemy stands in
// its home area, calms it when no enemy is in reach.
void group_watch(group* g);

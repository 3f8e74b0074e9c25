#pragma once
// Behaviour calls of the party orders whose real home is not written yet.
#include "shell/types.h"

struct group;

// The hostile group nearest to the group's centre on the location; null when
// there is none.
group* ai_find_nearest_enemy_group(group* band);

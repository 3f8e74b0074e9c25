#pragma once
// The numbers of a fight that the character rules read.
#include "shell/types.h"

struct unit;

// Natural armour plus body armour, helmet and a shield, then worn magic.
i32 unit_armor(unit* u);
// The damage of a blow with the weapon in `hand` against a victim of this
// kind byte (-1: no particular victim).
i32 unit_melee_damage(unit* u, i32 victim_kind, i32 hand);
// The chance to hit in percent at a distance in cells, with the weapon in `hand`.
i32 unit_hit_chance(unit* u, i32 distance, i32 hand);

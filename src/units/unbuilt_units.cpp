#include "units/combat.h"

// TODO(unbuilt): natural armour + body armour, helmet and off-hand shield values; magic_armour adds or replaces; at least 0.
i32 unit_armor(unit*) { return 0; }

// TODO(unbuilt): weapon or bane value plus strength x 0.04 x health/16 (creatures and the unarmed by their rules); magic_damage adds or replaces.
i32 unit_melee_damage(unit*, i32, i32) { return 0; }

// TODO(unbuilt): weapon skill (creatures 50 + dexterity/4) with the ranged distance term, hit_bonus and magic_hit, limited to 5..95.
i32 unit_hit_chance(unit*, i32, i32) { return 0; }

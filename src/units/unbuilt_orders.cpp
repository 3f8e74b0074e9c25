#include "units/unbuilt_orders.h"

// TODO(unbuilt): the group of the able hostile unit nearest to the group's centre (for the player's group: within 40 rows and 16 columns of the hero).
group* ai_find_nearest_enemy_group(group*) { return nullptr; }

#pragma once
// Steps of a player on the sample world that many whole runs share.
#include "shell/types.h"
#include "support/scripted_player.h"

namespace test_support {

// From the main menu: a new game with the hero of that class, up to the
// game screen in Kiringholm with the party standing still.
void start_new_game(scripted_player& player, i32 hero_class);
// The party's marker on the world-map cell and the arrival its click makes,
// the arrival's picture clicked away, up to the game screen in the place the
// cell leads to.
void arrive_from_the_world_map(scripted_player& player, i32 world_row, i32 world_col);

}  // namespace test_support

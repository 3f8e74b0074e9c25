#pragma once
// Steps of a player on the sample world that many whole runs share.
#include <string>

#include "base/types.h"
#include "support/harness/scripted_player.h"

struct unit;

namespace test_support {

// From the main menu: a new game with the hero of that class, up to the
// game screen in Kiringholm with the party standing still.
void start_new_game(scripted_player& player, i32 hero_class);
// From the game, Escape to the main menu and a click on its item `item`,
// until the game shows `mode` (the list of slots to save in or load).
void through_the_menu(scripted_player& player, i32 item, i32 mode);
// The party's marker on the world-map cell and the arrival its click makes,
// the arrival's picture clicked away, up to the game screen in the place the
// cell leads to.
void arrive_from_the_world_map(scripted_player& player, i32 world_row, i32 world_col);

// The hero walks to the cell nine steps east of Kiringholm's entry, by the
// market, with the trader and the well in view once the view is centred on
// him there.
void walk_to_the_market(scripted_player& player);
// A double click on the hero's portrait centres the view on him.
void centre_on_hero(scripted_player& player);
// A rubber band dragged around the able members of the party.
void band_around_the_party(scripted_player& player);
// The action bar's weapons button, until every selected member has put his
// weapons away.
void weapons_away(scripted_player& player);
// The pointer over the unit's figure, until the game shows it hovered. The
// record is named when the script is written: a unit placed on entry is
// looked up in the step instead (scripted_player::point_at).
void point_at_unit(scripted_player& player, std::string name, const unit& u);
// A test's own step, where the dice placed a location's band anywhere: the
// unit stands `steps` cells from the hero in direction `dir`, in sight of the
// party, with `health` left of an earlier fight.
void stand_before_the_party(unit& u, i32 dir, i32 steps, i32 health);
// The pile on the ground of the current location holding an item of that
// type; -1 for none.
i32 ground_pile_holding(i32 item_type);
// The pointer over that pile, until the game shows it hovered.
void point_at_pile(scripted_player& player, std::string name, i32 item_type);
// From Kiringholm's game screen: the hero talks to the trader Путята, with
// the selection's weapons put away first, up to his greeting on the dialogue
// page; his goods on the exchange screen, asked for through his dialogue;
// the well's pile of balm on the exchange screen.
void talk_to_the_trader(scripted_player& player);
void open_the_traders_goods(scripted_player& player);
void open_the_wells_pile(scripted_player& player);

}  // namespace test_support

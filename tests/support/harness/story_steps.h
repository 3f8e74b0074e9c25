#pragma once
// Steps of a player through the sample world's story with the mouse alone:
// walking leg by leg to a place or a person, talking and answering, fighting
// a band one enemy after another, and travelling the world map to a place
// and entering it.
#include <functional>
#include <string>

#include "base/types.h"
#include "support/harness/scripted_player.h"
#include "sample/sample_world_painter.h"

struct unit;

namespace test_support {

sample_world::cell cell_of(const unit& u);
i32 distance(sample_world::cell a, sample_world::cell b);
bool walking(const unit& u);
i32 order_of(const unit& u);
bool fallen(const unit& u);
bool on_the_game_screen_in(i32 location);
// Whether a click there would land on a figure or a body rather than on
// the ground.
bool on_a_figure(screen_point p);
bool map_shown();

// The action bar's weapons button when anyone selected holds his weapons
// drawn, until nobody does: only an unarmed party talks.
void sheathe(scripted_player& p);
// With the bag strip open the view stands raised above the map's top rows:
// the strip closed before a walk up to them.
void close_the_bag_strip(scripted_player& p);
// A walk the player makes leg by leg, running with the weapons away:
// whenever the hero stands, the ground on the way to the target is
// double-clicked, after the view is centred on him when he has come near the
// screen's edge; until `there` holds.
void walk_to(scripted_player& p, std::string name, std::function<sample_world::cell()> target,
             std::function<bool()> there);
// Up to `within` steps from the person (or until a dialogue opens: he called
// the hero).
void walk_near(scripted_player& p, std::string name, const unit& u, i32 within);
// The same to whoever `who` names when the step looks (none: done).
void walk_near(scripted_player& p, std::string name, std::function<const unit*()> who, i32 within);
// The view centred on the hero, the pointer over the person and a click:
// the hero walks to him and the dialogue opens on `first_node` (or it opened
// already: the person called the hero).
void talk_to(scripted_player& p, std::string name, const unit& u, i32 first_node);
// The same with whoever `who` names when the step looks.
void talk_to(scripted_player& p, std::string name, std::function<const unit*()> who, i32 first_node);
// Answer k of the line shown, then the page the game goes to.
void answer(scripted_player& p, std::string name, i32 k, std::function<bool()> then_shown);
std::function<bool()> line_shown(i32 node);
// The party chosen with a band and its weapons drawn; then, whenever the
// hero is not fighting one of the band `enemy_group` (-1: the band of the
// enemy named next), the player points at the enemy `next_enemy` names and
// clicks it, until it names none.
void fight(scripted_player& p, std::string name, i32 enemy_group, std::function<const unit*()> next_enemy);
// On the world map: the marker sent to `to`, then clicked to enter the place
// it stands on, and the place's picture clicked away. Raiders that meet the
// party on the way (at most twice) are fought in the place of the meeting,
// and the party walks back out by its north path and goes on.
void travel_and_enter(scripted_player& p, std::string place, screen_point to, i32 location);

}  // namespace test_support

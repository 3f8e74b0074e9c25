#pragma once
// What the soak's player does on purpose, one activity at a time: random
// input and keys on the screen shown, a panel looked at, the screen left by
// its own way out, travel on the world map into a place, a fight, a trade, a
// potion drunk, a talk, the menus (a save, a load, the options, a new game)
// and time let pass.
#include "support/harness/soak_steps.h"

namespace test_support::soak {

// Random pieces of the click fuzz's input over the screen shown, each drawn
// from the points that screen weighs.
activity random_inputs(context& c, int count);
// Random keys a player presses on the game screen.
activity random_keys(context& c, int count);
// A panel of the game screen opened, played on with random input, closed.
activity look_around(context& c);
// Back to the location's map by the screen's own way out.
activity leave_screen(context& c);
// Out of the place to the world map (when in one), a few journeys there,
// and into the place under the marker.
activity travel(context& c);
// The same, the journey to Kiringholm.
activity go_home(context& c);
// The party's weapons drawn and the enemies on the place attacked, one
// after another, until none stands.
activity fight(context& c);
// A talk with a trader or the healer, answers until the goods show, a few
// deals, and the exchange left.
activity trade(context& c);
// A potion from a member's bag strip, drunk with a right click.
activity drink_potion(context& c);
// A person of the place talked to, a few answers, the dialogue left.
activity talk(context& c);
// Esc to the menu, where the menu answers the wish; back in the game.
activity through_the_menu(context& c, menu_wish wish, i32 slot);
// Nothing for a while, the journal open or the map shown, so that the
// world's clock runs.
activity pass_time(context& c, int ticks);
// Pause pressed again.
activity unpause(context& c);

// Whether the goals can be had here.
bool trading_here();
bool potion_in_the_party();
bool potion_for_the_hurt();  // a member who misses some health has one

// On the screens outside the game (the menus, the creation sheet, the
// options, the slot lists, a place's picture): the player's answer, as the
// wish asks; never the menu's exit.
void answer_menu_screens(context& c);

}  // namespace test_support::soak

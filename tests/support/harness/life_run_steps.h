#pragma once
// Steps of a player on the sample world while it lives on its own: a new
// game begun, time let pass with the journal open, every raid's message box
// read and closed, the walks out of a place to the world map and back in,
// a raider party met there. Each step answers with mouse and key input
// only, watching the game as the player would.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/world_records.h"
#include "shell/menu_tables.h"
#include "sample/sample_world_painter.h"
#include "support/harness/scripted_player.h"
#include "units/units.h"
#include "village/villages.h"

namespace test_support {

// The class of the hero these runs play: the sellsword, a fighter in armour.
constexpr i32 sellsword = 2;
// Far more fake time than a run takes, the clan's parties coming at random
// (some 25,000 ticks); a run ends as soon as its last step is taken.
constexpr std::uint32_t living_run_limit = 2000000;

// A raid as the player's watch saw it: the raided village, the party and
// what the people on both sides carried, the tick before and after it.
struct raid_seen {
    i32 tick = 0, location = 0, party = -1;
    std::string text;
    u64 hash = 0;  // the screen with the message box
    village before{}, after{};
    raider_party party_before{}, party_after{};
    group band_after{};
    i16 template_location = 0;  // of the group before the band
    std::vector<u16> garrison_items_before, garrison_items_after, band_items_before, band_items_after;
};

// Every item the members of the group carry, in member order.
std::vector<u16> items_of_group(const group& g);

// Notes every raid the moment its message box shows and clicks the box's OK
// button once the input of the step before has been handled.
void answer_raids(scripted_player& player, std::vector<raid_seen>& raids);

// From the main menu: the options screen, a click on each of the rows, and
// OK, back to the main menu.
void set_the_options(scripted_player& player, std::initializer_list<i32> rows);

// A fresh run of the sample world: the options set (the panel backdrop,
// which makes the journal's page quick to draw), a new game with the
// sellsword up to Kiringholm, every raid answered on the way and after.
void begin_a_new_game(scripted_player& player, std::vector<raid_seen>& raids,
                      std::initializer_list<i32> options = {option_panel_backdrop});

// Runs the sample world until every step is taken (or the fake clock
// reaches `end`) while checking what must hold after any click (the item
// census above all): after every press, release and delayed click, after
// each tick on which the world's slow clock works, and after each tick that
// brought the party into another place. The step it stopped at and the
// first fault, both "" for a clean run.
struct living_run {
    std::string unfinished, fault;
};
living_run run_living_world(scripted_player& player, std::uint32_t end);

// The action bar's journal button: the journal opened, or closed again.
void toggle_the_journal();

// The journal opened: the world goes on behind the page (quick to draw over
// the panel backdrop) until `done` holds, and the journal is closed again.
void read_the_journal_until(scripted_player& player, const std::string& name, std::function<bool()> done);

// Ctrl+S, unless the view follows the hero already; passed over once `done`
// holds.
void follow_the_hero(scripted_player& player, const scripted_player::condition& done = {});

// With the view following the hero, from leg to leg (each in view of the
// one before; near it will do), then into one of the cells of an exit zone,
// up to the world map. Each step is passed over once `done` holds (for a
// walk the player may no longer need).
void walk_out(scripted_player& player, const std::vector<sample_world::cell>& legs,
              const std::vector<sample_world::cell>& exit_cells, const scripted_player::condition& done = {});

// With the view following the hero, from near Kiringholm's entry (by the
// market will do) down the west road into its exit zone, up to the world
// map; passed over like the walk out.
void walk_to_the_world_map(scripted_player& player, const scripted_player::condition& done = {});

// On the world map with the marker on a place's icon: a click on the
// marker, the place's picture closed, up to the game screen there; passed
// over like the walk.
void enter_the_place_under_the_marker(scripted_player& player, const scripted_player::condition& done = {});

// On the world map: the marker sent onto the cell of a raider party in
// sight (over the heath to find one), until the party meets it; the
// meeting's picture closed, up to the game screen in the place of the cell.
// The party met (the one holding that place then) is noted in `met`.
void meet_a_raider_party(scripted_player& player, i32& met);

}  // namespace test_support

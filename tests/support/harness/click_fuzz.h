#pragma once
// Seeded random mouse input over the game screen for the click-sequence
// fuzz: the families of points a screen weighs, what the hand does there
// (moves, clicks, right clicks, double clicks, drags, lone presses and
// releases), and the checks that must hold after any of it.
#include <cstdint>
#include <string>
#include <vector>

#include "support/harness/scripted_player.h"

namespace test_support {

// A small generator of its own, so a seed plays the same input everywhere.
class fuzz_random {
public:
    explicit fuzz_random(std::uint64_t seed) : state_(seed) {}
    // 0 .. n - 1 (0 for n 0).
    std::uint32_t below(std::uint32_t n);
    // low .. high, both included.
    int between(int low, int high);

private:
    std::uint64_t state_;
};

// Families of points of the game screen.
enum class spot {
    anywhere,
    map_area,
    unit,        // on the figure of a unit in view
    portrait,
    action_bar,
    doll,
    bag_strip,   // its slots and arrows
    exchange,    // the rows' slots and arrows, the two buttons
    answers,     // the dialogue page's answers
    sheet,       // the character sheet's raise buttons and options
    world_map,   // the grid and the party's marker
    edge,        // the screen's edges, which scroll the view
    status_line,
    item,        // a slot that shows an item: the exchange rows, else the bag strip; else the doll
};

struct weighted_spot {
    spot where;
    int weight;
};

// A random point of the family, as the game shows it now.
screen_point random_point(spot where, fuzz_random& random);

// One random piece of input, posted from now, at points drawn from the
// weighted families (most drags start on an item); what it was, for the
// report of a fault.
std::string post_random_input(const std::vector<weighted_spot>& spots, fuzz_random& random);

// The money of every unit on the location and of the exchange screen's
// purses and pays: never negative, never past any sum the world holds (a
// wrapped value lands there).
std::string money_faults();

// Everything that must hold after any click: each item record named once,
// the money, the selection, the party's orders and the cell marks; "" when
// all hold.
std::string click_sequence_faults();
// The hero has died: the game is over.
bool hero_fallen();

// Checks click_sequence_faults after every press, release, double click,
// delayed click and tick of a run while `on`, and keeps the first fault with
// what `doing` said then.
struct invariant_watch {
    bool on = false;
    std::string doing, fault;
    // Installs the checks on the player; the watch must outlive its run.
    void watch(scripted_player& player);
    // The same, on while the game screen shows, `doing` naming the player's
    // step.
    void watch_steps(scripted_player& player);
};

// Installs the player with the step-by-step watch and runs the sample world
// until every step is taken (or the fake clock reaches `end`): the step it
// stopped at and the first fault, both "" for a clean run.
struct watched_run {
    std::string unfinished, fault;
};
watched_run run_watched(scripted_player& player, std::uint32_t end);

}  // namespace test_support

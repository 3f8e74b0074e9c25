// Seeded random mouse input over each screen of the game screen, run on the
// whole program in Kiringholm: the location view with the bag strip closed
// and open, the portraits, the paper doll, the dialogue page, the exchange
// screen on the well's pile and on the trader's goods, the world map and the
// character sheet. After every click, press, release and tick: each item
// record is named exactly once, no money is negative or wrapped, and the
// selection holds only live members of the party, whose orders the unit
// update can carry out.
//
// HEDRAN_CLICK_FUZZ_SEQUENCES=<n> plays n seeded sequences on each screen
// (1 by default), HEDRAN_CLICK_FUZZ_EVENTS=<n> makes each n pieces of input
// long (40 by default): a longer run to leave going by hand. Sequence k of a
// screen always plays the same input; HEDRAN_CLICK_FUZZ_FIRST=<k> starts at
// sequence k, to replay it alone or to go on past the ones played before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/harness/click_fuzz.h"
#include "support/game_screen_points.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "support/harness/scripted_player.h"
#include "ui/game_screen.h"
#include "ui/panels.h"

namespace {

using namespace test_support;

constexpr i32 vagabond = 0;

// The action bar's button for a panel, until the panel shows.
void open_panel(scripted_player& p, i32 button, i32 panel) {
    p.then("the panel's button", [button] { post_left_click(control_point(button)); })
        .wait_for("the panel", [panel] { return panel_mode == panel; });
}

void close_the_bag_strip(scripted_player& p) {
    p.then("the bag button", [] { post_left_click(control_point(hit_bag_strip)); })
        .wait_for("the strip closed", [] { return bag_strip_unit == 0; });
}

void keep_the_game_screen(scripted_player&) {}

void open_the_dialogue(scripted_player& p) {
    walk_to_the_market(p);
    talk_to_the_trader(p);
}

void open_the_pile(scripted_player& p) {
    walk_to_the_market(p);
    open_the_wells_pile(p);
}

void open_the_trade(scripted_player& p) {
    walk_to_the_market(p);
    open_the_traders_goods(p);
}

struct screen_case {
    const char* name;
    void (*open)(scripted_player&);
    std::vector<weighted_spot> spots;
};

const screen_case screens[] = {
    {"location_view", close_the_bag_strip,
     {{spot::map_area, 30}, {spot::unit, 30}, {spot::portrait, 8}, {spot::action_bar, 10}, {spot::edge, 5},
      {spot::doll, 5}, {spot::status_line, 4}, {spot::anywhere, 8}}},
    {"portraits", keep_the_game_screen,
     {{spot::portrait, 45}, {spot::map_area, 15}, {spot::unit, 15}, {spot::action_bar, 10}, {spot::doll, 5},
      {spot::anywhere, 10}}},
    {"bag_strip", keep_the_game_screen,
     {{spot::bag_strip, 35}, {spot::item, 15}, {spot::doll, 15}, {spot::portrait, 10}, {spot::map_area, 10},
      {spot::unit, 5}, {spot::action_bar, 5}, {spot::anywhere, 5}}},
    {"paper_doll", keep_the_game_screen,
     {{spot::doll, 40}, {spot::item, 10}, {spot::bag_strip, 15}, {spot::portrait, 10}, {spot::action_bar, 10},
      {spot::map_area, 10}, {spot::anywhere, 5}}},
    {"dialogue", open_the_dialogue,
     {{spot::answers, 50}, {spot::portrait, 10}, {spot::action_bar, 10}, {spot::doll, 10}, {spot::anywhere, 20}}},
    {"pile_exchange", open_the_pile,
     {{spot::exchange, 40}, {spot::item, 20}, {spot::doll, 15}, {spot::portrait, 10}, {spot::action_bar, 5},
      {spot::anywhere, 10}}},
    {"trade_exchange", open_the_trade,
     {{spot::exchange, 40}, {spot::item, 20}, {spot::doll, 15}, {spot::portrait, 10}, {spot::action_bar, 5},
      {spot::anywhere, 10}}},
    {"world_map", [](scripted_player& p) { open_panel(p, hit_world_map, panel_world_map); },
     {{spot::world_map, 50}, {spot::action_bar, 15}, {spot::portrait, 10}, {spot::doll, 5}, {spot::edge, 5},
      {spot::anywhere, 15}}},
    {"character_sheet", [](scripted_player& p) { open_panel(p, hit_character, panel_character); },
     {{spot::sheet, 40}, {spot::bag_strip, 15}, {spot::item, 10}, {spot::doll, 15}, {spot::portrait, 10},
      {spot::action_bar, 5}, {spot::anywhere, 5}}},
};

// Tests are named and reported by the screen's name.
void PrintTo(const screen_case& screen, std::ostream* out) { *out << screen.name; }

int setting(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : otherwise;
}

// Plays one sequence and returns its first fault, or why it could not play.
std::string play_sequence(const screen_case& screen, int sequence, int events) {
    invariant_watch checks;
    checks.doing = "no input yet";
    auto random = std::make_shared<fuzz_random>(static_cast<std::uint64_t>(sequence) * 7919u + 17u);
    start_sample_run();
    scripted_player p;
    start_new_game(p, vagabond);
    screen.open(p);
    for (int k = 1; k <= events; ++k)
        p.add("input " + std::to_string(k), [&checks, random, k, &screen] {
            checks.on = true;
            // Input goes on until a fault, or until the hero's death ends the game.
            if (checks.fault.empty() && !hero_fallen())
                checks.doing = "after input " + std::to_string(k) + ": " + post_random_input(screen.spots, *random);
            return true;
        });
    p.wait_ticks("the last input handled", 4);
    checks.watch(p);
    p.install();
    run_sample_world(60000 + static_cast<std::uint32_t>(events) * 2000);
    if (!p.finished()) return "the sequence stopped at \"" + p.unfinished() + "\", " + checks.doing;
    return checks.fault;
}

class ClickFuzz : public testing::TestWithParam<screen_case> {};

TEST_P(ClickFuzz, EveryClickKeepsItemsMoneyAndTheSelectionWhole) {
    const int first = setting("HEDRAN_CLICK_FUZZ_FIRST", 1);
    const int sequences = setting("HEDRAN_CLICK_FUZZ_SEQUENCES", 1);
    const int events = setting("HEDRAN_CLICK_FUZZ_EVENTS", 40);
    for (int s = first; s < first + sequences; ++s) {
        const std::string fault = play_sequence(GetParam(), s, events);
        ASSERT_EQ(fault, "") << GetParam().name << ", sequence " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ClickFuzz, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<screen_case>& info) { return std::string(info.param.name); });

}  // namespace

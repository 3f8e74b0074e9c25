// The journeys and the fade (operations 82, 85, 86): what each sets up for
// the tick, on the small world; and whole journeys in a conversation, where
// the game tick carries the journey out and the program goes on after it.
#include <gtest/gtest.h>

#include <cstring>

#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/location_piles.h"
#include "ops_world.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "shell/game_modes.h"
#include "support/inventory_state.h"
#include "support/harness/location_world_test.h"
#include "support/script_builder.h"
#include "support/unit_records.h"
#include "ui/frame.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/exit_zone_cells.h"
#include "world/travel.h"

namespace {

using namespace ops_world;

constexpr i32 road_place = 12;
constexpr u16 entry_row = 120;
constexpr u8 entry_col = 44, entry_facing = 6;

void faded(i32 level) { fade_level = level; }

TEST_F(OpsWorld, TheFadeInWaitsForAClearMapAreaAndNeverForEver) {
    auto waits = [](i32 step) {
        return [=](snapshot& s) {
            s.globals.fade_step = step;
            s.globals.script_wait = script_waits_for_fade;
        };
    };
    expect_cases({
        {"after a fade out", [] { faded(fade_black); }, 82, 0, 1, waits(-1)},
        {"halfway", [] { faded(4); }, 82, 0, 1, waits(-1)},
        {"with nothing faded it goes on at the next tick", nullptr, 82, 0, 1, waits(0)},
    });
    // The tick resumes a program that waits for a fade once the step is 0.
    reset();
    run_op(82, 0);
    continue_conversation_tick();
    EXPECT_EQ(script_wait, script_running);
}

// The party will stand at the zone's entry cell, wherever the zone leads.
void takes_entry(snapshot& s) {
    group& party = group_in(s, player_group_index);
    party.entry_facing = entry_facing;
    party.home_row_min = entry_row;
    party.home_col_min = entry_col;
    s.globals.script_wait = script_waits_for_journey;
}

TEST_F(OpsWorld, AJourneyThroughAZoneSetsUpTheTravelAndWaitsForIt) {
    auto zone_to = [](i8 target) { return [=] { add_zone(target, entry_facing, entry_row, entry_col); }; };
    auto second_zone_to = [](i8 target) {
        return [=] {
            add_zone(5, 0, 0, 0);
            add_zone(target, entry_facing, entry_row, entry_col);
        };
    };
    // Leaving writes the location back: the dead leave their band.
    auto member_dead = [](auto arrange) {
        return [=] {
            arrange();
            band_member(2)->kind = kind_removed;
        };
    };
    auto out_to_world_map = [](snapshot& s) {
        takes_entry(s);
        s.globals.current_location = -1;
        s.globals.panel_mode = panel_world_map;
        s.globals.location_left = 1;
        group_in(s, band_group).count = band_size - 1;
    };
    expect_cases({
        {"to a location: the travel request", zone_to(road_place), 85, 0, 1,
         [](snapshot& s) {
             takes_entry(s);
             s.globals.travel_request = -road_place;
         }},
        {"the zone named, not the first", second_zone_to(road_place), 85, 1, 1,
         [](snapshot& s) {
             takes_entry(s);
             s.globals.travel_request = -road_place;
         }},
        {"to the world map, the location written back", member_dead(zone_to(-1)), 85, 0, 1, out_to_world_map},
        {"aboard the ship", member_dead(zone_to(ship_exit_target)), 85, 0, 1,
         [&](snapshot& s) {
             out_to_world_map(s);
             s.globals.ship_location = -1;
         }},
        {"target 0 leads nowhere", zone_to(0), 85, 0, 0},
        {"a locked passage is no way for a script", zone_to(-3), 85, 0, 0},
        {"a target past the table", zone_to(120), 85, 0, 0},
        {"a zone past the count", [=] { zone_to(road_place)(); exit_zone_count = 0; }, 85, 0, 0},
        {"a zone past the table", [=] { zone_to(road_place)(); exit_zone_count = 100000; }, 85, exit_zone_capacity, 0},
        {"a negative zone", zone_to(road_place), 85, -1, 0},
    });
}

// The speaker's band is placed in formation at the zone's entry cell, its
// home area kept.
TEST_F(OpsWorld, TheSpeakersBandIsPlacedThroughAZone) {
    auto zone_to = [](i8 target) { return [=] { add_zone(target, entry_facing, entry_row, entry_col); }; };
    auto placed_here = [](snapshot& s) {
        const unit* leader = band_member(0);
        EXPECT_EQ(leader->row, entry_row);
        EXPECT_EQ(leader->col, entry_col);
        for (i32 k = 0; k < band_size; ++k) {
            const unit* u = band_member(k);
            EXPECT_EQ(cell_occupant_id(cell_at(u->row, u->col)), unit_id_of(u)) << k;
            EXPECT_NE(u->row, first_row + 2 * k) << k;
            accept_unit(s, u);
        }
        group_in(s, band_group).entry_facing = entry_facing;
        s.cells = take_snapshot().cells;
        accept_random_draws(s);
    };
    expect_cases({
        {"into the current location", zone_to(here), 86, 0, 1, placed_here},
        {"the world map is no place for a band", zone_to(-1), 86, 0, 0},
        {"nor the ship", zone_to(ship_exit_target), 86, 0, 0},
        {"nor a locked passage", zone_to(-5), 86, 0, 0},
        {"a zone past the count", zone_to(here), 86, 1, 0},
        {"no speaker", [&] { zone_to(here)(); speaker = nullptr; }, 86, 0, 0},
    });
}

// A band sent to another location leaves the current map: neither its old
// cells nor the ones it was placed on there stay marked here.
TEST_F(OpsWorld, ABandSentToAnotherLocationHoldsNoCellsOfThisMap) {
    add_zone(road_place, entry_facing, entry_row, entry_col);
    const unit* marked = party_member(1);  // a unit of this map on a cell the band might take
    ASSERT_EQ(run_op(86, 0), 1);
    EXPECT_EQ(groups[band_group].location_id, road_place);
    EXPECT_EQ(band_member(0)->row, entry_row);
    EXPECT_EQ(band_member(0)->col, entry_col);
    for (i32 row = 0; row < cell_rows; ++row)
        for (i32 col = 0; col < cell_cols; ++col) {
            const i32 id = cell_occupant_id(cell_at(row, col));
            EXPECT_TRUE(id == 0 || units[id - 1].group_index != band_group) << row << "," << col;
        }
    EXPECT_EQ(cell_occupant_id(cell_at(marked->row, marked->col)), unit_id_of(marked));
    EXPECT_EQ(groups[band_group].home_row_min, 50);
    EXPECT_EQ(groups[band_group].home_col_min, 10);
}

// ---------------------------------------------------------------- with the exchange screen open

// An answer that opened the trade and then takes the party away: the rows
// are written back first, as when the party walks out, or the party stays.
class JourneyWithExchangeOpen : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_inventory_state();
        std::memset(exit_zones, 0, sizeof exit_zones);
        exit_zone_count = 0;
        sprite_queue_length = 0;
        script_wait = script_running;
        add_zone(road_place, entry_facing, entry_row, entry_col);
        sword = test_support::new_item(0, 102);
        ASSERT_EQ(drop_item(44, 20, sword), 1);
        open_pile_exchange(ground_pile_at(44, 20));
        ASSERT_EQ(panel_mode, panel_exchange);
    }
    void TearDown() override { ops_world::clear(); }
    u16 sword = 0;
};

TEST_F(JourneyWithExchangeOpen, TheRowsAreWrittenBackAndThePartyGoes) {
    // The sword moved from the pile's row into the bag's row.
    ASSERT_EQ(exchange_lists[list_partner_goods][0], sword);
    exchange_lists[list_partner_goods][0] = 0;
    exchange_lists[list_bag][0] = sword;
    EXPECT_EQ(run_op(85, 0), 1);
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(current_unit->bag[0], sword);
    EXPECT_EQ(sprite_queue_length, -road_place);
    EXPECT_EQ(script_wait, script_waits_for_journey);
}

TEST_F(JourneyWithExchangeOpen, RowsThatCannotBeWrittenBackKeepThePartyAndTheProgramGoesOn) {
    // The bag row full and an offer besides: the bag cannot take both back.
    for (u16& entry : exchange_lists[list_bag])
        if (entry == 0) entry = test_support::new_item(0, 102);
    exchange_lists[list_hero_offer][0] = test_support::new_item(0, 102);
    EXPECT_EQ(run_op(85, 0), 0);
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(sprite_queue_length, 0);
    EXPECT_EQ(script_wait, script_running);
}

// ---------------------------------------------------------------- whole journeys

// The hero talks in one place of the small world; the answer's program
// sends the party through an exit zone and sets state 30 after the journey.
class ScriptedJourney : public location_world::location_world_test {
protected:
    static constexpr i32 start_place = location_world::plain_place;
    static constexpr i32 gone_on = 30;
    fixture::script_builder script;

    void SetUp() override {
        location_world_test::SetUp();
        script_wait = script_running;
        fade_level = fade_step = 0;
    }
    void TearDown() override {
        script_wait = script_running;
        speaker = nullptr;
        script_village = nullptr;
        location_world_test::TearDown();
    }
    void answer_through_zone(i8 target) {
        exit_zone& zone = location_world::add_exit_zone(start_place, target, 20, 20, 21, 21);
        zone.entry_facing = entry_facing;
        zone.entry_row = entry_row;
        zone.entry_col = entry_col;
        script.node(0, {.text = script.text("Shall we go?")});
        script.node(1, {.program = script.program({fixture::operation_word(85, 0),
                                                   fixture::with_bit_31(fixture::state_word(gone_on))}),
                        .text = script.text("Let us go")});
        script.start(3, 0);
        ASSERT_EQ(fixture::load_script(dir(), script), 1);
        ASSERT_EQ(enter_place(start_place), 1);
        ASSERT_EQ(begin_conversation(nullptr, 3), 1);
        panel_mode = panel_dialogue;
        choose_answer(1);
        EXPECT_EQ(script_wait, script_waits_for_journey);
        EXPECT_FALSE(quest_state_known(gone_on));
    }
};

TEST_F(ScriptedJourney, ToALocationTheProgramGoesOnThereOnTheNextTick) {
    ASSERT_TRUE(location_world::write_map(road_place, location_world::blank_map()));
    answer_through_zone(road_place);
    EXPECT_EQ(current_location, start_place);
    game_mode = mode_in_game;
    game_tick();
    EXPECT_EQ(current_location, road_place);
    EXPECT_TRUE(quest_state_known(gone_on));
    EXPECT_EQ(script_wait, script_running);
    EXPECT_EQ(hero->row, entry_row);
    EXPECT_EQ(hero->col, entry_col);
    EXPECT_EQ(hero->facing, entry_facing);
    EXPECT_EQ(panel_mode, panel_map);  // the line has no next: the conversation closes
}

TEST_F(ScriptedJourney, ToTheWorldMapThePageOpensAndTheProgramGoesOnAtTheNextTick) {
    answer_through_zone(-1);
    EXPECT_EQ(current_location, -1);
    EXPECT_EQ(panel_mode, panel_world_map);
    game_mode = mode_in_game;
    game_tick();
    EXPECT_TRUE(quest_state_known(gone_on));
    EXPECT_EQ(script_wait, script_running);
    EXPECT_EQ(panel_mode, panel_world_map);  // the page the journey opened stays
}

// As when the party walks out through a zone.
TEST_F(ScriptedJourney, OnTheWayOutThePilesAndTheDeadOfTheLocationAreWrittenBack) {
    location_world::add_group(1, start_place, 10, 2);
    ASSERT_TRUE(location_world::write_map(start_place, location_world::blank_map()));
    exit_zone& zone = location_world::add_exit_zone(start_place, -1, 20, 20, 21, 21);
    zone.entry_row = entry_row;
    ASSERT_EQ(enter_place(start_place), 1);
    const u16 dropped = test_support::new_item(0, 102);
    ASSERT_EQ(drop_item(hero->row, hero->col, dropped), 1);
    units[11].kind |= kind_removed;  // fell during the stay
    ASSERT_EQ(script_op_table[85](0), 1);
    EXPECT_EQ(groups[1].count, 1);
    ASSERT_EQ(world_pile_count, 1);
    EXPECT_EQ(world_piles[0].location, start_place);
    EXPECT_EQ(u16{world_piles[0].items[0]}, dropped);
}

}  // namespace

// A new game on the sample world, run by the game's own tick on the headless
// machine: the party stands at Kiringholm's entry with the village's folk on
// their cells, the trader opens his goods from his dialogue, the headman
// opens his yard for good, and the forest thicket draws its garrison.
//
// HEDRAN_SAMPLE_SCREENS=<folder> writes the views the run passes as PNG
// files there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "items/exchange.h"
#include "platform/headless/headless.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/script_data.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/winmain.h"
#include "support/frame_support.h"
#include "support/item_references.h"
#include "support/harness/sample_screens.h"
#include "support/sample_run.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_script.h"
#include "sample/sample_world_world.h"
#include "support/harness/startup_harness.h"
#include "ui/frame.h"
#include "ui/panels.h"
#include "units/movement.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/camera.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/garrison.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace sw = sample_world;
namespace pl = sample_world::places;
namespace folk = sample_world::folk;

constexpr i32 help_answer = 1, agree_answer = 1;

class SampleWorldRun : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        std::strcpy(data_dir, test_support::sample_world_folder().path().c_str());
        frame_support::open_test_display(green_mask_565);
        ASSERT_EQ(start_up(16), 1) << exit_message;
        ASSERT_EQ(read_worldmap_res(), 1);
        // The sellsword, as the creation sheet leaves him; then the new game.
        ASSERT_EQ(choose_class(2), 1);
        game_mode = mode_start_game;
        start_game_tick();
        ASSERT_EQ(game_mode, mode_in_game) << exit_message;
    }
    void TearDown() override {
        close_display();
        panel_mode = panel_map;
        data_files_test::TearDown();
    }
    // The party marker stands on a world-map cell and the player arrives
    // there: the arrival sets the travel request and the game's tick carries
    // it out.
    void arrive_from_the_meadow(i32 row, i32 col, i32 expected) {
        party_map_x = static_cast<float>(sw::cell_left(col) + 13);
        party_map_y = static_cast<float>(sw::cell_top(row) + 14);
        update_party_cell();
        arrive_at_location(0);
        close_location_picture(1);
        game_tick();
        ASSERT_EQ(current_location, expected) << exit_message;
    }
    void travel_to(i32 location) {
        if (location == pl::village) arrive_from_the_meadow(sw::village_row, sw::village_col, location);
        else arrive_from_the_meadow(sw::forest_row, sw::forest_col, location);
    }
    static void save_view(const char* name, sw::cell at) {
        if (test_support::sample_screens_folder().empty()) return;
        const sw::point p = sw::centre(at);
        center_view(p.x, p.y);
        empty_draw_lists();  // the arrival's picture
        render_frame();
        test_support::save_screen(name);
    }
    static bool stands_on_its_cell(const unit& u) {
        return cell_occupant_id(cell_at(u.row, u.col)) == unit_id_of(&u);
    }
};

TEST_F(SampleWorldRun, ANewGameStartsAtKiringholmsEntryWithTheFolkOnTheirCells) {
    EXPECT_EQ(current_location, pl::village);
    const entry_point arrival = location_row(pl::village).entries[entry_centre];
    EXPECT_EQ(hero->row, arrival.row);
    EXPECT_EQ(hero->col, arrival.col);
    EXPECT_EQ(hero->facing, arrival.facing);
    EXPECT_TRUE(stands_on_its_cell(*hero));
    EXPECT_TRUE(stands_on_its_cell(units[folk::companion]));
    ASSERT_EQ(current_village, find_village(pl::village));
    const group& defenders = groups[current_village->defenders];
    ASSERT_GE(defenders.count, 8);
    for (i32 k = 0; k < defenders.count; ++k) {
        const unit& u = units[defenders.first_unit + k];
        EXPECT_TRUE(stands_on_its_cell(u)) << k;
    }
    // The headman's house stands open with its own picture.
    const building_slot& house = current_village->slots[slot_headman_house];
    EXPECT_EQ(map_object_set_id(house.object), sw::catalogue::headman_house_set);
    EXPECT_GE(interior_sprite_counts[house.object], 4);
    EXPECT_EQ(test_support::item_reference_faults(), "");
    save_view("village_arrival", {arrival.row, arrival.col});
    save_view("village_square", pl::square);
    save_view("village_yard", pl::yard_corner);
    save_view("village_headman", pl::headman_house);
    save_view("village_lake", sw::cell_at({pl::lake_x, pl::lake_y}));
}

// Asked for his goods at once, or after his talk of the forest, the trader
// opens his stock; bidding him goodbye closes the page.
TEST_F(SampleWorldRun, TheTraderOpensHisGoodsWhenTheHeroAsks) {
    const struct {
        std::vector<i32> answers;
        bool trades;
    } cases[] = {{{1}, true}, {{2, 1}, true}, {{2, 2}, false}, {{3}, false}};
    unit* trader = &units[folk::trader];
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.answers));
        ASSERT_EQ(begin_conversation(trader, trader->person_id), 1);
        panel_mode = panel_dialogue;
        EXPECT_EQ(answer_count, 3);
        for (const i32 a : c.answers) choose_answer(a);
        if (!c.trades) {
            EXPECT_EQ(panel_mode, panel_map);
            continue;
        }
        ASSERT_EQ(panel_mode, panel_exchange);
        EXPECT_EQ(exchange_kind, exchange_kind_merchant);
        i32 offered = 0;
        for (const u16 item : exchange_lists[2]) offered += item != 0;
        EXPECT_GE(offered, 9);
        EXPECT_EQ(test_support::item_reference_faults(), "");
        ASSERT_EQ(exchange_commit(0), 1);
        panel_mode = panel_map;
    }
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

TEST_F(SampleWorldRun, TheHeadmansGateStaysOpenAfterLeavingAndComingBack) {
    const sw::village_layout layout = sw::lay_out_village();
    EXPECT_TRUE(cell_at(layout.gate.row, layout.gate.col) & cell_blocked);
    unit* headman = &units[folk::headman];
    ASSERT_EQ(begin_conversation(headman, headman->person_id), 1);
    panel_mode = panel_dialogue;
    choose_answer(help_answer);
    ASSERT_EQ(current_node, sw::script_nodes::headman_request);
    choose_answer(agree_answer);
    EXPECT_EQ(current_node, sw::script_nodes::headman_gate_open);
    EXPECT_FALSE(cell_at(layout.gate.row, layout.gate.col) & cell_blocked);
    travel_to(pl::forest);
    travel_to(pl::village);
    EXPECT_FALSE(cell_at(layout.gate.row, layout.gate.col) & cell_blocked);
    EXPECT_EQ(static_sprites[layout.gate_pieces[0]].x, layout.gate_pieces_open[0].x);
    save_view("village_yard_open", layout.gate);
}

// Asked to drive off the robbers, the hero learns where the thicket lies:
// its cell shows on the world map, where it was unknown.
TEST_F(SampleWorldRun, TheHeadmansRequestShowsTheThicketOnTheWorldMap) {
    const auto known = [] {
        return (world_cell(sw::forest_row, sw::forest_col)[cell_flags] & (world_seen | world_explored)) != 0;
    };
    EXPECT_FALSE(known());
    unit* headman = &units[folk::headman];
    ASSERT_EQ(begin_conversation(headman, headman->person_id), 1);
    panel_mode = panel_dialogue;
    choose_answer(help_answer);
    ASSERT_EQ(current_node, sw::script_nodes::headman_request);
    EXPECT_TRUE(known());
    // Arriving on the cell still leads into the thicket.
    travel_to(pl::forest);
    EXPECT_EQ(current_location, pl::forest);
}

TEST_F(SampleWorldRun, TheThicketDrawsItsGarrisonFromTheMeadowsBands) {
    travel_to(pl::forest);
    const group& garrison = groups[garrison_group_slot];
    EXPECT_EQ(garrison.location_id, pl::forest);
    ASSERT_GT(garrison.count, 0);
    EXPECT_TRUE(garrison.hostility & hostility_on_sight);
    EXPECT_TRUE(garrison.hostility & side_player);
    for (i32 k = 0; k < garrison.count; ++k) EXPECT_TRUE(stands_on_its_cell(units[garrison.first_unit + k])) << k;
    EXPECT_EQ(hero->row, location_row(pl::forest).entries[entry_centre].row);
    EXPECT_EQ(test_support::item_reference_faults(), "");
    save_view("forest_clearing", pl::clearing);
    save_view("forest_garrison", {units[garrison.first_unit].row, units[garrison.first_unit].col});
}

// Come by ship, the party finds it moored in the lake with the shore below
// it leading aboard.
TEST_F(SampleWorldRun, AShipThatComesToKiringholmMoorsInTheLake) {
    travel_to(pl::forest);
    ship_location = pl::village;
    travel_to(pl::village);
    const location& place = location_row(pl::village);
    const static_sprite& ship = static_sprites[static_sprite_count - 1];
    ASSERT_EQ(ship.sprite, sw::catalogue::ship.number);
    EXPECT_EQ(ship.x, place.ship_x);
    EXPECT_EQ(ship.y, place.ship_y);
    const sw::cell hull = sw::cell_at({ship.x + sw::catalogue::ship.foot_x, ship.y + sw::catalogue::ship.foot_y});
    EXPECT_TRUE(cell_at(hull.row, hull.col) & cell_blocked);  // afloat
    const sw::exit_rect& shore = sw::village_mooring;
    for (i32 r = shore.first_row; r <= shore.last_row; ++r)
        for (i32 c = shore.first_col; c <= shore.last_col; ++c) EXPECT_TRUE(cell_at(r, c) & cell_exit) << r << "," << c;
    save_view("village_mooring", hull);
}

// The robbers' band, drawn on purpose: with the party in sight its archer
// shoots and the others close in.
TEST_F(SampleWorldRun, TheRobbersFallOnThePartyOnSightAndTheirArcherShoots) {
    garrison_record* record = garrison_at(sw::forest_row, sw::forest_col);
    ASSERT_NE(record, nullptr);
    record->template_location = pl::robbers_template;
    record->survivors = ~0u;
    travel_to(pl::forest);
    const group& band = groups[garrison_group_slot];
    ASSERT_EQ(band.count, 3);
    // Everyone a few steps north of the party, the archer (the third) in front.
    for (i32 k = 0; k < band.count; ++k) {
        unit* u = &units[band.first_unit + k];
        const sw::cell to = sw::step({hero->row, hero->col}, dir_north, 5 + 2 * (2 - k));
        ASSERT_TRUE(cell_release_occupant(u->row, u->col, unit_id_of(u)));
        ASSERT_EQ(cell_at(to.row, to.col) & walker_mask, 0u) << k;
        u->row = u->dest_row = static_cast<u8>(to.row);
        u->col = u->dest_col = static_cast<u8>(to.col);
        cell_add_occupant(to.row, to.col, unit_id_of(u));
        unit_set_action(u, u->action);
    }
    bool shot = false;
    for (i32 t = 0; t < 100 && !shot; ++t) {
        game_tick();
        shot = missile_count > 0;
    }
    EXPECT_TRUE(shot);
    for (i32 k = 0; k < band.count; ++k) {
        const unit& u = units[band.first_unit + k];
        EXPECT_TRUE(u.target == 1 || u.target == 2) << k;
    }
}

}  // namespace

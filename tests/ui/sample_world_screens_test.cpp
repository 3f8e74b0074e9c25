// Every screen of the game played on the sample world with the mouse, while
// each interface picture a draw asks for is checked against the data: the
// main menu, the options, the load and save lists, the creation sheet; on
// the game screen the side panel, the bag strip with its arrows pressed, the
// dialogue page, the exchange screen on the trader's goods (an item offered,
// the deal and leave buttons pressed), on the well's pile and on a body, the
// journal, the character sheet, the world map inside a place and on the
// road, a place's arrival picture with a message box over it. A run fails on
// the first picture the data does not hold, naming it and the step.
//
// HEDRAN_SAMPLE_SCREENS=<folder> keeps the screen each step was taken on as
// a PNG file there (the folder is made when it does not exist).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/cp866.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "platform/headless/headless.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_parts.h"
#include "sample/sample_world_places.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "support/game_screen_points.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/sample_play.h"
#include "support/harness/sample_screens.h"
#include "support/harness/scripted_player.h"
#include "support/sample_run.h"
#include "ui/game_screen.h"
#include "ui/hit_test.h"
#include "ui/info_panel.h"
#include "ui/missing_pictures.h"
#include "ui/panels.h"
#include "ui/screen_rects.h"
#include "ui/toggles.h"
#include "units/movement.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "world/exit_zones.h"
#include "world/garrison.h"
#include "world/geometry.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

using namespace test_support;
namespace sw = sample_world;
namespace pl = sample_world::places;

constexpr i32 vagabond = 0, sellsword = 2;
// The meadow cell south-east of Kiringholm names no place: arriving on it
// leads into the thicket.
constexpr i32 meadow_row = 10, meadow_col = 2;

screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

bool shows(i32 mode) { return game_mode == mode; }
bool in_game_with(i32 panel) { return game_mode == mode_in_game && panel_mode == panel; }

// A click on a menu screen, which sees a release only a tick after the one
// before: the player looks first.
void menu_click(scripted_player& p, std::string name, const screen_rect& r, i32 mode_after) {
    p.wait_ticks("looking at the screen", 2)
        .then(name, [r] { post_left_click(centre_of(r)); })
        .wait_for(name + ": done", [mode_after] { return shows(mode_after); });
}

// The left button held on a control for two ticks, so its pressed picture
// shows, and let go at `release` (on the control: a click; elsewhere: none).
void press_and_hold(scripted_player& p, std::string name, std::function<screen_point()> on,
                    std::function<screen_point()> release) {
    p.then(name, [on] { post_left_press(on()); })
        .wait_ticks("holding it", 2)
        .then("letting go", [release] { post_left_release(release()); });
}

// A button of the action bar, until the panel shows.
void open_panel(scripted_player& p, std::string name, i32 button, i32 panel) {
    p.then(name, [button] { post_left_click(control_point(button)); })
        .wait_for(name + ": shown", [panel] { return in_game_with(panel); })
        .wait_ticks("looking at it", 2);
}

// ---------------------------------------------------------------- the menus and the village

void the_menus(scripted_player& p) {
    p.wait_for("the main menu", [] { return shows(mode_main_menu); });
    menu_click(p, "the options", main_menu_rects[menu_options], mode_options);
    menu_click(p, "leaving them", options_rects[option_cancel], mode_main_menu);
    menu_click(p, "the load list", main_menu_rects[menu_load], mode_load_list);
    menu_click(p, "the way back beside the slots", sw::slot_list_back_button, mode_main_menu);
}

void the_bag_strip(scripted_player& p) {
    p.then("the strip's right arrow", [] { post_left_click(centre_of(screen_rects[right_arrow_row])); })
        .wait_ticks("the arrow pressed", 1)
        .then("the strip's left arrow", [] { post_left_click(centre_of(screen_rects[left_arrow_row])); })
        .wait_ticks("the arrow pressed", 1);
}

void the_trade(scripted_player& p) {
    open_the_traders_goods(p);
    p.then("his first goods into his offer",
           [] {
               const u16 item = exchange_lists[list_partner_goods][0];
               post_drag(exchange_slot_point(list_partner_goods, 0),
                         held_icon_drop_point(item, exchange_slot_point(list_partner_offer, 0)), 3);
           })
        .wait_for("his offer", [] { return exchange_lists[list_partner_offer][0] != 0 && cursor_mode == cursor_plain; })
        .wait_ticks("the coins balanced", 1);
    press_and_hold(p, "the deal button", exchange_deal_point, [] { return screen_point{581, 650}; });
    press_and_hold(p, "the leave button", exchange_leave_point, exchange_leave_point);
    p.wait_for("the village again", [] { return in_game_with(panel_map); });
}

void the_pile(scripted_player& p) {
    open_the_wells_pile(p);
    p.wait_ticks("looking at it", 2)
        .then("leaving it", [] { post_left_click(exchange_leave_point()); })
        .wait_for("the village again", [] { return in_game_with(panel_map); });
}

void the_pages(scripted_player& p) {
    open_panel(p, "the journal", hit_journal, panel_journal);
    p.then("turning its page", [] { post_left_click(centre_of(journal_rects[1])); }).wait_ticks("reading", 2);
    p.then("closing it", [] { post_left_click(control_point(hit_journal)); })
        .wait_for("the village", [] { return in_game_with(panel_map); });
    open_panel(p, "the character sheet", hit_character, panel_character);
    p.then("the balance to the right", [] { post_left_click({540, 370}); })
        .wait_ticks("the marker moved", 2)
        .then("closing it", [] { post_left_click(control_point(hit_character)); })
        .wait_for("the village", [] { return in_game_with(panel_map); });
    open_panel(p, "the world map", hit_world_map, panel_world_map);
    p.then("closing it", [] { post_left_click(control_point(hit_world_map)); })
        .wait_for("the village", [] { return in_game_with(panel_map); });
}

void the_menu_from_the_game(scripted_player& p) {
    p.then("Esc", [] { post_key(plat::time_ms() + 1, plat::VK_ESCAPE); })
        .wait_for("the main menu", [] { return shows(mode_main_menu); });
    menu_click(p, "the save list", main_menu_rects[menu_save], mode_save_list);
    menu_click(p, "the way back beside the slots", sw::slot_list_back_button, mode_main_menu);
    menu_click(p, "back to the game", main_menu_rects[menu_continue], mode_in_game);
    p.wait_ticks("the game screen", 2);
}

// ---------------------------------------------------------------- the road, the thicket and a body

void the_road(scripted_player& p) {
    p.then("the party leaves by Kiringholm's road", [] { leave_location_to_worldmap(0); })
        .wait_for("the road", [] { return in_game_with(panel_world_map) && current_location == -1; })
        .then("a walk to the meadow",
              [] { post_left_click({sw::cell_left(meadow_col) + 13, sw::cell_top(meadow_row) + 14}); })
        .wait_for("under way", [] { return travel_steps_left > 0; })
        .wait_ticks("the compass", 2)
        .wait_for("the walk's end", [] { return travel_steps_left == 0; })
        .then("entering", [] { post_left_click({float_to_i32(party_map_x), float_to_i32(party_map_y)}); })
        .wait_for("the thicket's picture", [] { return shows(mode_location_picture); })
        .wait_ticks("its hint", 2);
}

// No raid comes by in the sample world yet: the message a raid puts over
// a picture is written here as the world update will.
void a_message_over_the_picture(scripted_player& p) {
    p.then("a raid's message",
           [] {
               std::strcpy(message_box_text, "Поселение захвачено воинами клана Желтых собак пустыни"_cp866z);
               message_box_shown = -pl::village;
           })
        .wait_ticks("reading it", 2);
    const auto ok = [] { return screen_point{615, 345}; };
    press_and_hold(p, "its OK button", ok, ok);
    p.wait_for("the thicket", [] { return in_game_with(panel_map) && current_location == pl::forest; });
}

group& band() { return groups[garrison_group_slot]; }

// The band of the thicket has met another party before this one: each of
// them falls.
void the_band_falls(scripted_player& p, std::shared_ptr<i32> nearest) {
    p.then("the band falls",
           [] {
               for (i32 k = 0; k < band().count; ++k) unit_die(&units[band().first_unit + k]);
           })
        .wait_for("the bodies lying",
                  [nearest] {
                      i32 best = -1;
                      for (i32 k = 0; k < band().count; ++k) {
                          const unit& u = units[band().first_unit + k];
                          if (!(u.kind & kind_removed) || u.action == action_dying) return false;
                          const i32 d = cell_distance(hero->row, hero->col, u.row, u.col);
                          if (best < 0 || d < best) best = d, *nearest = band().first_unit + k;
                      }
                      return best >= 0;
                  })
        // The player scrolls there; the test puts the view on it at once.
        .then("the view over it", [nearest] { center_view(units[*nearest].cell_x, units[*nearest].cell_y); })
        .point_at("pointing at the nearest body", [nearest] { return body_points(units[*nearest]); },
                  [nearest] { return hovered_unit == unit_id_of(&units[*nearest]); })
        .then("searching it", [] { post_left_click(pointer_point()); })
        .wait_for("what he carried", [] { return in_game_with(panel_exchange); })
        .wait_ticks("looking at it", 2)
        .then("leaving it", [] { post_left_click(exchange_leave_point()); })
        .wait_for("the thicket again", [] { return in_game_with(panel_map); });
}

// ---------------------------------------------------------------- the runs

struct screens_run {
    std::string unfinished, fault, missing;
    long requests = 0;
};

screens_run play(scripted_player& p) {
    missing_picture_watch watch([&p] { return std::string("\"") + p.unfinished() + "\""; });
    const watched_run run = run_watched(p, 240000);
    return {run.unfinished, run.fault, watch.report(), watch.requests()};
}

void expect_every_picture_found(const screens_run& r) {
    EXPECT_EQ(r.unfinished, "");
    EXPECT_EQ(r.fault, "");
    EXPECT_GT(r.requests, 0) << "the pictures' requests were not watched";
    EXPECT_EQ(r.missing, "");
}

TEST(SampleWorldScreens, TheMenusAndThePagesFindEveryPicture) {
    start_sample_run();
    scripted_player p;
    the_menus(p);
    start_new_game(p, vagabond);
    the_bag_strip(p);
    the_pages(p);
    the_menu_from_the_game(p);
    expect_every_picture_found(play(p));
}

TEST(SampleWorldScreens, TheTradeAndThePileFindEveryPicture) {
    start_sample_run();
    scripted_player p;
    start_new_game(p, vagabond);
    walk_to_the_market(p);
    the_trade(p);
    the_pile(p);
    expect_every_picture_found(play(p));
}

TEST(SampleWorldScreens, TheRoadTheArrivalAndABodyFindEveryPicture) {
    start_sample_run();
    scripted_player p;
    start_new_game(p, sellsword);
    p.then("robbers in the thicket", [] {
        garrison_record* record = garrison_at(meadow_row, meadow_col);
        record->template_location = pl::robbers_template;
        record->survivors = ~0u;
    });
    the_road(p);
    a_message_over_the_picture(p);
    the_band_falls(p, std::make_shared<i32>(-1));
    expect_every_picture_found(play(p));
}

// ---------------------------------------------------------------- where the screens are kept

class SampleScreensFolder : public testing::Test {
protected:
    void SetUp() override {
        const char* was = std::getenv("HEDRAN_SAMPLE_SCREENS");
        had_ = was != nullptr;
        if (had_) previous_ = was;
    }
    void TearDown() override {
        if (had_) ::setenv("HEDRAN_SAMPLE_SCREENS", previous_.c_str(), 1);
        else ::unsetenv("HEDRAN_SAMPLE_SCREENS");
    }
    temp_folder scratch_;

private:
    bool had_ = false;
    std::string previous_;
};

TEST_F(SampleScreensFolder, AFolderThatDoesNotExistIsMade) {
    const std::string folder = scratch_.path() + "screens/of/a/run";
    ::setenv("HEDRAN_SAMPLE_SCREENS", folder.c_str(), 1);
    EXPECT_EQ(sample_screens_folder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(SampleScreensFolder, ANameThatCannotBeAFolderIsRefusedWithAMessage) {
    std::ofstream(scratch_.path() + "a file") << "not a folder";
    for (const std::string& name : {scratch_.path() + "a file", scratch_.path() + "a file/below it"}) {
        ::setenv("HEDRAN_SAMPLE_SCREENS", name.c_str(), 1);
        std::string folder = "unchanged";
        EXPECT_NONFATAL_FAILURE(folder = sample_screens_folder(), "HEDRAN_SAMPLE_SCREENS names");
        EXPECT_EQ(folder, "") << name;
    }
}

TEST_F(SampleScreensFolder, WithoutTheVariableNothingIsKept) {
    ::unsetenv("HEDRAN_SAMPLE_SCREENS");
    EXPECT_EQ(sample_screens_folder(), "");
}

TEST_F(SampleScreensFolder, EachTestKeepsItsScreensInAFolderOfItsOwn) {
    EXPECT_EQ(test_screens_folder_name(), "SampleScreensFolder.EachTestKeepsItsScreensInAFolderOfItsOwn");
    ::setenv("HEDRAN_SAMPLE_SCREENS", scratch_.path().c_str(), 1);
    plat::headless::reset();
    ASSERT_TRUE(plat::display_create());
    ASSERT_TRUE(plat::display_set_mode(1024, 768, 16));
    save_screen("001 a step");
    const std::string kept = scratch_.path() + "SampleScreensFolder.EachTestKeepsItsScreensInAFolderOfItsOwn/001 a step.png";
    ASSERT_TRUE(std::filesystem::is_regular_file(kept));
    // A black screen of 2.4 MB as RGB takes a few kilobytes compressed.
    EXPECT_LT(std::filesystem::file_size(kept), 16u * 1024);
    plat::headless::reset();
}

TEST(SampleScreenNames, StepsAreNumberedInOrderWithoutWrapping) {
    const struct {
        std::size_t step;
        const char* name;
    } cases[] = {{0, "000 start"}, {7, "007 start"}, {99, "099 start"}, {100, "100 start"}, {1234, "1234 start"}};
    for (const auto& c : cases) EXPECT_EQ(step_screen_name(c.step, "start"), c.name) << c.step;
}

}  // namespace

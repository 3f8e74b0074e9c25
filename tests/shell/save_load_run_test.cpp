// A game saved and loaded on the sample world, played with scripted mouse and
// key messages alone: a new game, a walk to the market, a trade with Путята,
// the road west to the world map, the thicket, and a fight there with the
// arrows of the band's archer in flight, saved into slot 3 from the menu.
//
// A second program, started afresh (a copy of this process taken before the
// game was played), loads slot 3 from its load list: its world arrays are
// those of the save, byte for byte. The first program loads the slot too, on
// top of the game it runs, and both play on for 200 ticks with the same
// input and the same seed: every frame and every state is the same, so
// nothing of the game that ran before the load is left behind. The second
// program then saves over the slot and loads it again. Two whole runs write
// the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "data/random.h"
#include "data/save_slot_image.h"
#include "data/save_slots.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/items.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "support/harness/click_fuzz.h"
#include "support/harness/fresh_process.h"
#include "support/game_screen_points.h"
#include "support/picture_builder.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_map.h"
#include "sample/sample_world_places.h"
#include "support/save_slot_writer.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/status_line.h"
#include "units/alarm.h"
#include "units/character_rules.h"
#include "units/missiles.h"
#include "units/movement.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/hover.h"
#include "world/cell_map.h"
#include "world/garrison.h"
#include "world/geometry.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

using namespace test_support;
namespace sw = sample_world;
namespace pl = sample_world::places;

constexpr i32 vagabond = 0;
constexpr i32 slot = 3;
constexpr u32 seed_at_load = 0x5A7E5EED;
constexpr i32 ticks_compared = 200;
// The band of robbers and wolves in the thicket: the axeman, the archer and two wolves.
constexpr i32 axeman = 0, archer = 1, first_wolf = 2;

screen_point centre_of(const screen_rect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }
bool on_the_game_screen() { return game_mode == mode_in_game && panel_mode == panel_map && current_location > 0; }
group& band() { return groups[garrison_group_slot]; }
unit& member(i32 k) { return units[band().first_unit + k]; }

// ---------------------------------------------------------------- what the runs record

u64 hash_bytes(const void* p, std::size_t n, u64 h = 1469598103934665603ull) {
    const auto* b = static_cast<const u8*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// A tick as the player sees it, and the state behind it: the world as a slot
// holds it, the location's cells, and what the interface holds.
struct tick_record {
    u64 screen, world, cells, interface;
    bool operator==(const tick_record&) const = default;
};

tick_record record_tick() {
    const auto image = fixture::running_world_slot();
    const i32 held = cursor_mode == cursor_item_held ? held_item : 0;
    const i32 scalars[] = {static_cast<i32>(random_seed), panel_mode, cursor_mode, held, current_location,
                           hovered_unit, hovered_pile, status_timer, view_offset_x, view_offset_y, game_mode,
                           current_unit ? unit_id_of(current_unit) : 0, bag_strip_unit, bag_scroll};
    u64 interface = hash_bytes(scalars, sizeof scalars);
    for (const unit* u : selection) interface = hash_bytes(&u, sizeof u, interface);
    return {screen_hash(), hash_bytes(image.get(), sizeof *image), hash_bytes(cell_map, sizeof cell_map), interface};
}

struct after_load {
    std::string unfinished, faults;
    long difference_from_save = -2;  // the first byte the loaded world differs in; -1 none
    std::vector<tick_record> ticks;
    long difference_after_reload = -2;
};

// The record of the second program, handed back as lines of text.
std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
}

std::string to_text(const after_load& r) {
    std::ostringstream out;
    out << one_line(r.unfinished) << "\n" << one_line(r.faults) << "\n" << r.difference_from_save << " "
        << r.difference_after_reload << " " << r.ticks.size() << "\n";
    for (const tick_record& t : r.ticks) out << t.screen << " " << t.world << " " << t.cells << " " << t.interface << "\n";
    return out.str();
}

after_load from_text(const std::string& text) {
    after_load r;
    std::istringstream in(text);
    std::size_t ticks = 0;
    std::getline(in, r.unfinished);
    std::getline(in, r.faults);
    in >> r.difference_from_save >> r.difference_after_reload >> ticks;
    r.ticks.resize(ticks);
    for (tick_record& t : r.ticks) in >> t.screen >> t.world >> t.cells >> t.interface;
    return r;
}

std::vector<u8> slot_file() { return sample_world_folder().read(fixture::save_slot_name(slot)); }
std::vector<u8> names_file() { return sample_world_folder().read("HEDRAN2.SAV"); }

long difference_from_file(const std::vector<u8>& file) {
    return fixture::first_difference(fixture::save_slot_bytes(*fixture::running_world_slot()), file);
}

// ---------------------------------------------------------------- the steps

// The slow clock of the world is not running yet: the runs watch the groups
// of the location as it will, once in 16 ticks.
void watch_the_groups_as_the_world_update_will(scripted_player& p) {
    p.watch([] {
        if (game_mode != mode_in_game || (game_ticks & 15)) return;
        for (group& g : groups)
            if (g.sides != 0 && !(g.sides & side_village_defenders) && g.location_id == current_location) group_watch(&g);
    });
}

void trade(scripted_player& p) {
    open_the_traders_goods(p);
    p.then("the cheapest of his goods into his offer", [] {
         i32 cheapest = -1, lowest = hero->money + 1;
         for (i32 k = 0; k < exchange_row_window; ++k) {
             const baseobject* item = item_at(exchange_lists[list_partner_goods][k]);
             const i32 price = item ? trade_buy_price(item_price(item)) : lowest;
             if (price < lowest) cheapest = k, lowest = price;
         }
         if (cheapest < 0) return;
         const u16 item = exchange_lists[list_partner_goods][cheapest];
         post_drag(exchange_slot_point(list_partner_goods, cheapest),
                   held_icon_drop_point(item, exchange_slot_point(list_partner_offer, 0)), 3);
     })
        .wait_for("it offered", [] { return exchange_lists[list_partner_offer][0] != 0 && cursor_mode == cursor_plain; })
        .wait_ticks("the coins balanced", 1)
        .then("the deal", [] { post_left_click(exchange_deal_point()); })
        .wait_for("it bought", [] { return exchange_lists[list_partner_offer][0] == 0; })
        .then("leaving the trade", [] { post_left_click(exchange_leave_point()); })
        .wait_for("the village again", on_the_game_screen);
}

// The road west out of Kiringholm, from its entry to its exit zone.
const sw::cell west_road[] = {{118, 30}, {133, 24}, {146, 19}, {157, 12}, {166, 8}, {168, 2}};

// The hero walks to the cell, clicked where the screen shows it or, while it
// lies beyond the screen, at the edge of the map area on its way; each time
// he stops short, the player clicks again.
void walk_to(scripted_player& p, sw::cell c, bool into_an_exit) {
    auto wait = std::make_shared<i32>(0);
    p.add("walking to " + std::to_string(c.row) + "," + std::to_string(c.col), [c, into_an_exit, wait] {
        if (into_an_exit ? current_location == -1 : hero->row == c.row && hero->col == c.col && hero->path[0] == path_end)
            return true;
        if (--*wait > 0 || hero->path[0] != path_end) return false;
        post_left_click(inside_map_area(cell_point(c.row, c.col)));
        *wait = 12;
        return false;
    });
}

// Over the world map to the east side of the meadow south-east of the
// village, whose arrival is the thicket; the band of robbers and wolves
// waits there.
void travel_to_the_thicket(scripted_player& p) {
    constexpr screen_point meadow{sw::cell_left(2) + 21, sw::cell_top(10) + 14};
    p.then("the meadow on the world map", [] {
         garrison_record* record = garrison_at(10, 2);
         record->template_location = pl::robbers_and_wolves_template;
         record->survivors = ~0u;
         post_left_click(meadow);
     })
        .wait_for("the marker there", [] { return travel_steps_left == 0 && current_location == -1; })
        .then("arriving", [] { post_left_click(meadow); })
        .wait_for("the thicket's picture", [] { return game_mode == mode_location_picture; })
        .then("clicking it away", [] { post_left_click({512, 384}); })
        .wait_for("the thicket", [] { return on_the_game_screen() && current_location == pl::forest; });
}

void fight(scripted_player& p) {
    p.then("the band closes in", [] {
         stand_before_the_party(member(axeman), dir_north, 4, health_full / 4);
         stand_before_the_party(member(first_wolf), dir_north_east, 5, health_full / 4);
         stand_before_the_party(member(first_wolf + 1), dir_north_west, 5, health_full / 4);
         stand_before_the_party(member(archer), dir_north, 9, health_full / 4);
     });
    band_around_the_party(p);
    p.then("the party attacks the band", [] { post_key(plat::time_ms() + 1, 'A'); })
        .wait_for("an arrow in flight", [] { return missile_count > 0; });
}

void save_into_the_slot(scripted_player& p) {
    through_the_menu(p, menu_save, mode_save_list);
    p.then("slot 3", [] { post_left_click(centre_of(save_slot_rects[slot])); })
        .wait_for("the game again", [] { return game_mode == mode_in_game; });
}

void load_the_slot(scripted_player& p, after_load& r) {
    through_the_menu(p, menu_load, mode_load_list);
    p.then("slot 3, the seed the same", [] {
         random_seed = seed_at_load;
         post_left_click(centre_of(save_slot_rects[slot]));
     })
        .when("the loaded game, compared with the save", [] { return game_mode == mode_in_game; },
              [&r] { r.difference_from_save = difference_from_file(slot_file()); });
}

// What both programs do after the load, each tick recorded.
void play_on(scripted_player& p, after_load& r) {
    p.watch([&r] {
        if (r.difference_from_save != -2 && r.ticks.size() < ticks_compared) r.ticks.push_back(record_tick());
    });
    p.wait_ticks("the fight going on", 20)
        .then("the hero's portrait", [] { post_left_click(portrait_point(0)); })
        .wait_ticks("a while", 20);
    band_around_the_party(p);
    p.wait_ticks("the fight again", 30)
        .then("the character sheet", [] { post_key(plat::time_ms() + 1, 'I'); })
        .wait_ticks("reading it", 10)
        .then("closed again", [] { post_key(plat::time_ms() + 1, 'I'); })
        .wait_for("200 ticks", [&r] { return r.ticks.size() == ticks_compared; });
}

// ---------------------------------------------------------------- the programs

struct first_run {
    std::string unfinished, faults;
    std::vector<u8> saved_slot, saved_names;
    after_load loaded;
};

// The game played and saved; with `and_loaded`, loaded again on top of
// itself and played on.
first_run play_and_save(bool and_loaded) {
    first_run r;
    start_sample_run();
    // A program starts with these arrays empty, and a new game fills only the
    // records it uses; a second run in this process would otherwise save the
    // first one's records beyond the counts.
    std::memset(missiles, 0, sizeof missiles);
    std::memset(location_piles, 0, sizeof location_piles);
    scripted_player p;
    watch_the_groups_as_the_world_update_will(p);
    start_new_game(p, vagabond);
    p.then("the view follows the hero", [] { post_ctrl_key(plat::time_ms() + 1, 'S'); });
    walk_to_the_market(p);
    trade(p);
    for (const sw::cell& c : west_road) walk_to(p, c, &c == std::end(west_road) - 1);
    travel_to_the_thicket(p);
    p.then("the view stays", [] { post_ctrl_key(plat::time_ms() + 1, 'S'); });
    fight(p);
    save_into_the_slot(p);
    p.then("noting the files", [&r] {
        r.saved_slot = slot_file();
        r.saved_names = names_file();
    });
    if (and_loaded) {
        load_the_slot(p, r.loaded);
        play_on(p, r.loaded);
    }
    const watched_run run = run_watched(p, 400000);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    return r;
}

// A program that loads the slot from its load list, plays on, saves over the
// slot and loads it again.
after_load load_and_play() {
    after_load r;
    start_sample_run();
    scripted_player p;
    watch_the_groups_as_the_world_update_will(p);
    p.wait_for("the main menu", [] { return game_mode == mode_main_menu; });
    p.wait_ticks("reading it", 2).then("load", [] { post_left_click(centre_of(main_menu_rects[menu_load])); });
    p.wait_for("the slots", [] { return game_mode == mode_load_list; }).wait_ticks("reading them", 2);
    p.then("slot 3, the seed the same", [] {
         random_seed = seed_at_load;
         post_left_click(centre_of(save_slot_rects[slot]));
     })
        .when("the loaded game, compared with the save", [] { return game_mode == mode_in_game; },
              [&r] { r.difference_from_save = difference_from_file(slot_file()); });
    play_on(p, r);
    save_into_the_slot(p);
    load_the_slot(p, r);  // compares again, now with the second save
    p.then("noting the reload", [&r] { r.difference_after_reload = r.difference_from_save; });
    const watched_run run = run_watched(p, 400000);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    return r;
}

struct whole_run {
    first_run first;
    after_load second;
    std::vector<u8> final_slot;
};

whole_run play_both() {
    whole_run w;
    // The second program runs in a copy of this process taken before the
    // first one played.
    fresh_process fresh([] { return to_text(load_and_play()); });
    w.first = play_and_save(true);
    w.second = from_text(fresh.run().value_or(""));
    w.final_slot = slot_file();
    return w;
}

TEST(SaveLoadRun, TheLoadedGameIsTheSavedOneAndPlaysOnAlike) {
    const whole_run a = play_both();
    ASSERT_EQ(a.first.unfinished, "");
    EXPECT_EQ(a.first.faults, "");
    ASSERT_EQ(a.first.saved_slot.size(), save_slot_bytes);
    ASSERT_EQ(a.first.saved_names.size(), 500u);
    // Saved in the thicket during the fight, with arrows in flight, after the
    // trade was paid for.
    const auto saved = fixture::empty_save_slot();
    std::memcpy(saved.get(), a.first.saved_slot.data(), save_slot_bytes);
    const i32 party_location = saved->groups[player_group_index].location_id;
    EXPECT_EQ(party_location, pl::forest);
    const i32 arrows = saved->header.missile_count;
    EXPECT_GT(arrows, 0);
    const i32 money = saved->units[0].money;  // the record is packed
    EXPECT_LT(money, 100);
    // The slot's name: the thicket's, with the day and the time.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.first.saved_names.data()) + 50 * slot),
              std::string(save_slot_names[slot]));
    EXPECT_EQ(std::string(save_slot_names[slot]).rfind(location_name(pl::forest), 0), 0u);

    // Loaded in a fresh program and on top of the running game: the world of
    // the save, byte for byte, and the same frames and states for 200 ticks.
    ASSERT_EQ(a.second.unfinished, "");
    EXPECT_EQ(a.second.faults, "");
    EXPECT_EQ(a.first.loaded.difference_from_save, -1);
    EXPECT_EQ(a.second.difference_from_save, -1);
    ASSERT_EQ(a.first.loaded.ticks.size(), static_cast<std::size_t>(ticks_compared));
    ASSERT_EQ(a.second.ticks.size(), static_cast<std::size_t>(ticks_compared));
    for (i32 t = 0; t < ticks_compared; ++t) {
        const tick_record &x = a.first.loaded.ticks[t], &y = a.second.ticks[t];
        SCOPED_TRACE(testing::Message() << "tick " << t);
        EXPECT_EQ(x.world, y.world);
        EXPECT_EQ(x.cells, y.cells);
        EXPECT_EQ(x.interface, y.interface);
        EXPECT_EQ(x.screen, y.screen);
        if (!(x == y)) break;
    }
    // Saved over and loaded again.
    EXPECT_EQ(a.second.difference_after_reload, -1);
    EXPECT_NE(a.final_slot, a.first.saved_slot);

    // The same input writes the same files.
    const first_run b = play_and_save(false);
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(fixture::first_difference(b.saved_slot, a.first.saved_slot), -1);
    EXPECT_TRUE(b.saved_names == a.first.saved_names);
}

}  // namespace

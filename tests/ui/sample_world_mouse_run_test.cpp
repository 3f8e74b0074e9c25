// A new game on the sample world played with the mouse alone, twice: the
// vagabond and his companion chosen by their portraits and by a band, a walk
// along a searched path, the trader Путята's helmet bought through his
// dialogue at the balanced price after a deal short of coins was refused,
// a balm taken from the pile by the well,
// and the helmet put on from the bag strip onto the paper doll. The status
// line is read over the trader and over the balm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/settings.h"
#include "gfx/fonts.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/script_data.h"
#include "base/cp866.h"
#include "ui/game_screen.h"
#include "ui/item_legends.h"
#include "ui/panels.h"
#include "ui/status_line.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"
#include "view/cursor.h"
#include "view/hover.h"
#include "village/villages.h"
#include "world/geometry.h"
#include "support/harness/click_fuzz.h"
#include "support/game_screen_points.h"
#include "support/item_references.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_world.h"
#include "support/status_band.h"

namespace {

using namespace test_support;
namespace cat = sample_world::catalogue;
namespace folk = sample_world::folk;

constexpr i32 vagabond = 0;
constexpr i32 walk_steps = 6;

struct cell {
    i32 row = -1, col = -1;
    bool operator==(const cell&) const = default;
};

cell cell_of(const unit& u) { return {u.row, u.col}; }

std::vector<i32> selected_units() {
    std::vector<i32> indices;
    for (const unit* u : selection)
        if (u != nullptr) indices.push_back(static_cast<i32>(u - units));
    return indices;
}

// The first entry of the list holding an item of that type; -1 for none.
i32 entry_of_type(const u16* list, i32 size, i32 type) {
    for (i32 k = 0; k < size; ++k)
        if (const baseobject* item = item_at(list[k]); item != nullptr && item->type == type) return k;
    return -1;
}

bool bag_holds(const unit& u, u16 item) { return std::count(u.bag, u.bag + bag_size, item) == 1; }

struct run_record {
    std::string unfinished, faults;
    std::vector<u64> hashes;
    // Portraits, then the band.
    std::vector<i32> after_companion_portrait, after_hero_portrait, after_band;
    i32 current_after_companion_portrait = -1;
    // The walk.
    cell walk_target;
    bool target_free = false, walk_over = false;
    std::vector<cell> walked;
    // The status line.
    bool line_was_empty = false;
    std::size_t trader_text_differences = 0, balm_text_differences = 0;
    // A deal short of coins, refused.
    u16 dear = 0;
    i32 money_at_refusal = -1, priority_at_refusal = -1;
    std::size_t refusal_text_differences = 0;
    bool dear_still_offered = false;
    // The trade.
    i32 answers = 0, trade_kind = 0;
    u16 helmet = 0;
    i32 money_before = 0, money_after = 0, price = 0, balanced_pay = 0;
    bool helmet_left_goods = false;
    // The pile.
    u16 balm = 0;
    i32 pile = -1;
    std::string balm_held_at;
    bool balm_in_bag = false, pile_gone = false;
    // The paper doll.
    i32 armour_before = 0, armour_after = 0;
    u16 worn_helmet = 0;
    unit hero_at_end{};
};

void walk_and_choose(scripted_player& p, run_record& r) {
    p.watch([&r] {
        if (r.walked.empty() || r.walk_over) return;
        if (!(cell_of(*hero) == r.walked.back())) r.walked.push_back(cell_of(*hero));
    });
    p.then("clicking the companion's portrait", [] { post_left_click(portrait_point(1)); })
        .then("clicking the hero's portrait", [&r] {
            r.after_companion_portrait = selected_units();
            r.current_after_companion_portrait = static_cast<i32>(current_unit - units);
            post_left_click(portrait_point(0));
        })
        .then("clicking the ground six cells east", [&r] {
            r.after_hero_portrait = selected_units();
            cell t = cell_of(*hero);
            for (i32 k = 0; k < walk_steps; ++k) step_dir(&t.row, &t.col, t.row, t.col, dir_east);
            r.walk_target = t;
            r.target_free = cell_is_free(hero, t.row, t.col) != 0;
            r.walked = {cell_of(*hero)};
            post_left_click(cell_point(t.row, t.col));
        })
        .wait_for("the walk", [&r] { return cell_of(*hero) == r.walk_target && hero->path[0] == path_end; })
        .then("the walk over", [&r] { r.walk_over = true; });
    centre_on_hero(p);
    band_around_the_party(p);
    p.then("noting the band", [&r] {
            r.after_band = selected_units();
            r.hashes.push_back(screen_hash());
        });
    weapons_away(p);
}

// The pointer rests on bare ground until the line's text has stood its time.
void empty_status_line(scripted_player& p, std::vector<u16>& empty, run_record& r) {
    p.then("the pointer on bare ground", [] {
         cell c = cell_of(*hero);
         for (i32 k = 0; k < 3; ++k) step_dir(&c.row, &c.col, c.row, c.col, dir_north_west);
         post_move(cell_point(c.row, c.col));
     })
        .wait_ticks("the line's text standing its time", status_text_ticks + 2)
        .then("the empty line", [&empty, &r] {
            r.line_was_empty = hovered_unit == 0 && hovered_pile < 0 && hovered_exit == 0 && status_timer == 0;
            empty = status_band();
        });
}

// The dearest of his goods in view, dearer than the hero's coins, into his
// offer: the deal button answers that the hero gives too little and nothing
// changes hands. The good goes back among his goods.
void a_deal_short_of_coins(scripted_player& p, run_record& r, const std::vector<u16>& empty) {
    p.then("the dearest good into his offer",
           [&r] {
               i32 dearest = -1, best = 0;
               for (i32 k = 0; k < exchange_row_window; ++k) {
                   const baseobject* good = item_at(exchange_lists[list_partner_goods][k]);
                   const i32 price = good != nullptr ? trade_buy_price(item_price(good)) : 0;
                   if (price > best) best = price, dearest = k;
               }
               if (dearest < 0 || best <= hero->money) return;
               r.dear = exchange_lists[list_partner_goods][dearest];
               post_drag(exchange_slot_point(list_partner_goods, dearest),
                         held_icon_drop_point(r.dear, exchange_slot_point(list_partner_offer, 0)), 3);
           })
        .wait_for("it offered", [&r] {
            return r.dear != 0 && exchange_lists[list_partner_offer][0] == r.dear && cursor_mode == cursor_plain;
        })
        .wait_ticks("the coins balanced as far as they go", 1)
        .then("the deal short of coins", [] { post_left_click(exchange_deal_point()); })
        .wait_ticks("the answer", 2)
        .then("taking it back", [&r, &empty] {
            r.money_at_refusal = hero->money;
            r.priority_at_refusal = status_priority;
            r.dear_still_offered = exchange_lists[list_partner_offer][0] == r.dear;
            const auto expected = status_band_showing(empty, "Слишком мало даешь!"_cp866z, status_font);
            r.refusal_text_differences = band_differences(status_band(), expected);
            post_drag(exchange_slot_point(list_partner_offer, 0),
                      held_icon_drop_point(r.dear, exchange_slot_point(list_partner_goods, 0)), 3);
        })
        .wait_for("it among his goods again", [&r] {
            return exchange_lists[list_partner_offer][0] == 0 && exchange_lists[list_partner_goods][0] == r.dear &&
                   cursor_mode == cursor_plain;
        });
}

void trade_for_the_helmet(scripted_player& p, run_record& r, const std::vector<u16>& empty) {
    point_at_unit(p, "pointing at Путята", units[folk::trader]);
    p.then("reading the line over him", [&r, &empty] {
            const auto expected = status_band_showing(empty, "Путята Купец, купец, Уров:3, Здор:100"_cp866z, &font_brown);
            r.trader_text_differences = band_differences(status_band(), expected);
            post_left_click(pointer_point());
        })
        .wait_for("his greeting", [] { return panel_mode == panel_dialogue && dialogue_lines[1].right > 0; })
        .then("asking for his goods", [&r] {
            r.answers = answer_count;
            post_left_click(answer_point(1));
        })
        .wait_for("his goods", [] { return panel_mode == panel_exchange; });
    a_deal_short_of_coins(p, r, empty);
    p.then("the helmet into his offer", [&r] {
            r.trade_kind = exchange_kind;
            const i32 k = entry_of_type(exchange_lists[list_partner_goods], exchange_list_size, cat::helmet.type);
            if (k < 0 || k >= exchange_row_window) return;
            r.helmet = exchange_lists[list_partner_goods][k];
            post_drag(exchange_slot_point(list_partner_goods, k),
                      held_icon_drop_point(r.helmet, exchange_slot_point(list_partner_offer, 0)), 3);
        })
        .wait_for("the helmet offered", [&r] {
            return r.helmet != 0 && exchange_lists[list_partner_offer][0] == r.helmet && cursor_mode == cursor_plain;
        })
        .wait_ticks("the coins balanced", 1)
        .then("the deal", [&r] {
            r.money_before = hero->money;
            r.price = trade_buy_price(item_price(item_at(r.helmet)));
            r.balanced_pay = pay_hero - pay_speaker;
            post_left_click(exchange_deal_point());
        })
        .wait_for("the helmet bought", [&r] { return bag_holds(*hero, r.helmet); })
        .then("leaving the trade", [&r] {
            r.money_after = hero->money;
            r.helmet_left_goods = std::count(std::begin(current_village->merchant_goods),
                                             std::end(current_village->merchant_goods), r.helmet) == 0;
            r.hashes.push_back(screen_hash());
            post_left_click(exchange_leave_point());
        })
        .wait_for("the village again", [] { return panel_mode == panel_map; });
}

void take_the_balm(scripted_player& p, run_record& r, const std::vector<u16>& empty) {
    centre_on_hero(p);
    point_at_pile(p, "pointing at the pile by the well", cat::balm.type);
    p.then("opening it", [&r] {
         r.pile = ground_pile_holding(cat::balm.type);
         post_left_click(pointer_point());
     })
        .wait_for("the pile's items", [&r] { return panel_mode == panel_exchange && exchange_kind == r.pile; })
        .then("pointing at the balm", [&r] {
            r.balm = exchange_lists[list_partner_goods][0];
            post_move(exchange_slot_point(list_partner_goods, 0));
        })
        .wait_ticks("its description", 1)
        .then("reading it, and the balm onto the pointer", [&r, &empty] {
            const char* legend = item_legend_on ? item_legends[cat::balm.type] : nullptr;
            const auto expected = status_band_showing(empty, "Лечебный бальзам, концентрация  5.00, вес 0.50"_cp866z,
                                                      status_font, legend, legend_font);
            r.balm_text_differences = band_differences(status_band(), expected);
            post_left_press(exchange_slot_point(list_partner_goods, 0));
        })
        .then("into the bag", [&r] {
            r.balm_held_at = cursor_mode == cursor_item_held && held_item == r.balm ? where_is_item(r.balm) : "";
            post_left_release(held_icon_drop_point(r.balm, exchange_slot_point(list_bag, 0)));
        })
        .wait_for("the balm in the bag row", [&r] { return exchange_lists[list_bag][0] == r.balm; })
        .then("leaving the pile", [] { post_left_click(exchange_leave_point()); })
        .wait_for("the village again", [] { return panel_mode == panel_map; })
        .then("noting the pile", [&r] {
            r.balm_in_bag = bag_holds(*hero, r.balm);
            r.pile_gone = ground_pile_holding(cat::balm.type) < 0;
        });
}

void put_on_the_helmet(scripted_player& p, run_record& r) {
    p.then("the helmet from the bag strip onto the doll", [&r] {
         r.armour_before = unit_armor(hero);
         const i32 entry = static_cast<i32>(std::find(hero->bag, hero->bag + bag_size, r.helmet) - hero->bag);
         const i32 slot = entry - bag_scroll;
         if (bag_strip_unit != unit_id_of(hero) || slot < 0 || slot >= bag_strip_slots) return;
         post_drag(strip_slot_point(slot), held_icon_drop_point(r.helmet, doll_half_point(hit_doll_left)), 3);
     })
        .wait_for("the helmet worn", [&r] { return hero->equipment[slot_helmet] == r.helmet; })
        .then("the end", [&r] {
            r.armour_after = unit_armor(hero);
            r.worn_helmet = hero->equipment[slot_helmet];
            r.hashes.push_back(screen_hash());
            r.hero_at_end = *hero;
        });
}

run_record play_once() {
    run_record r;
    std::vector<u16> empty;
    start_sample_run();
    scripted_player p;
    start_new_game(p, vagabond);
    walk_and_choose(p, r);
    empty_status_line(p, empty, r);
    trade_for_the_helmet(p, r, empty);
    take_the_balm(p, r, empty);
    put_on_the_helmet(p, r);
    const watched_run run = run_watched(p, 60000);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    return r;
}

bool adjacent(cell a, cell b) {
    for (i32 d = 0; d < direction_count; ++d) {
        cell n;
        if (step_dir(&n.row, &n.col, a.row, a.col, d) && n == b) return true;
    }
    return false;
}

void expect_choices(const run_record& r) {
    EXPECT_EQ(r.after_companion_portrait, std::vector<i32>{folk::companion});
    EXPECT_EQ(r.current_after_companion_portrait, folk::companion);
    EXPECT_EQ(r.after_hero_portrait, std::vector<i32>{folk::hero});
    EXPECT_EQ(r.after_band, (std::vector<i32>{folk::hero, folk::companion}));
}

// The hero went step by step, each cell a neighbour of the one before.
void expect_walk(const run_record& r) {
    EXPECT_TRUE(r.target_free);
    ASSERT_GE(r.walked.size(), static_cast<std::size_t>(walk_steps + 1));
    EXPECT_EQ(r.walked.back(), r.walk_target);
    for (std::size_t k = 1; k < r.walked.size(); ++k)
        EXPECT_TRUE(adjacent(r.walked[k - 1], r.walked[k])) << "step " << k;
}

TEST(SampleWorldMouseRun, ThePartyIsPlayedWithTheMouseAlone) {
    const run_record a = play_once();
    ASSERT_EQ(a.unfinished, "");
    EXPECT_EQ(a.faults, "");
    expect_choices(a);
    expect_walk(a);
    // The status line: the trader's name, post, level and health; the balm's description.
    EXPECT_TRUE(a.line_was_empty);
    EXPECT_EQ(a.trader_text_differences, 0u);
    EXPECT_EQ(a.balm_text_differences, 0u);
    // A deal short of coins: refused on the status line, the hero's coins
    // kept and the good still in his offer.
    EXPECT_NE(a.dear, 0);
    EXPECT_EQ(a.refusal_text_differences, 0u);
    EXPECT_EQ(a.priority_at_refusal, refusal_priority);
    EXPECT_TRUE(a.dear_still_offered);
    // The trade: three answers, his goods from the village's list, the helmet
    // bought at the trade price the rules ask of a hero less skilled in trade.
    EXPECT_EQ(a.answers, 3);
    EXPECT_EQ(a.trade_kind, exchange_kind_merchant);
    EXPECT_GT(a.price, item_price(item_at(a.helmet)));
    EXPECT_EQ(a.balanced_pay, a.price);
    EXPECT_EQ(a.money_after, a.money_before - a.price);
    EXPECT_TRUE(a.helmet_left_goods);
    // The pile: the balm on the pointer, held by nothing else, then in the
    // bag; the emptied pile is gone.
    EXPECT_EQ(a.balm_held_at, "held");
    EXPECT_TRUE(a.balm_in_bag);
    EXPECT_TRUE(a.pile_gone);
    EXPECT_EQ(a.money_at_refusal, a.money_before);
    // The doll: the helmet adds its protection.
    EXPECT_EQ(a.worn_helmet, a.helmet);
    EXPECT_EQ(a.armour_after, a.armour_before + item_type_row(cat::helmet.type).value);

    // The same input gives the same run.
    const run_record b = play_once();
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.hashes, a.hashes);
    EXPECT_EQ(b.walked, a.walked);
    EXPECT_EQ(b.money_after, a.money_after);
    EXPECT_EQ(std::memcmp(&a.hero_at_end, &b.hero_at_end, sizeof(unit)), 0);
}

}  // namespace

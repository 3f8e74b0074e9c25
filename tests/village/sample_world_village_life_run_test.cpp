// Kiringholm lives on the sample world while the player waits, played with
// the mouse and the keys alone, twice: the sellsword buys the trader's
// arrows and reads his journal while the village's slow clock runs; the
// healer brews the day's first draughts, the smith finishes his arrows, the
// pier by the lake is raised stage by stage and the village's dues reach
// its treasury. Then he walks out to the world map and comes back in, as
// often as it takes the trader to fill the place the arrows left; each time
// the trader's foreign goods are made anew.
//
// HEDRAN_SAMPLE_SCREENS=<folder> keeps the screens the steps were taken on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/world_database.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "support/game_screen_points.h"
#include "support/harness/life_run_steps.h"
#include "support/harness/sample_play.h"
#include "support/sample_run.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_places.h"
#include "ui/panels.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/post_support.h"
#include "village/villages.h"
#include "world/location_map.h"

namespace {

using namespace test_support;
namespace cat = sample_world::catalogue;
namespace pl = sample_world::places;

// The walks out and back the player makes at most for the trader's refill.
constexpr i32 visits_most = 8;

constexpr i32 merchant_renewed_first = 14, merchant_goods_count = 32;
constexpr i32 healer_shelf_first = 3, healer_shelf_last = 25;
constexpr i32 smith_arrows = 0, smith_products = 39;

// What changed in Kiringholm's record on a tick.
struct income_seen {
    i32 tick, treasury_before, treasury_after, last_before, last_after;
};
struct pier_seen {
    i32 tick, state, timer, kind;
    friend bool operator==(const pier_seen&, const pier_seen&) = default;
};
struct item_seen {
    i32 tick, entry, type;
    friend bool operator==(const item_seen&, const item_seen&) = default;
};
// The trader's goods as the party found them on entering.
struct goods_seen {
    i32 tick;
    std::array<u16, merchant_goods_count> entries;
    std::array<i32, merchant_goods_count> categories, types, enchantments;
    friend bool operator==(const goods_seen&, const goods_seen&) = default;
};

struct run_record {
    std::string unfinished, faults;
    std::vector<raid_seen> raids;
    std::vector<income_seen> incomes;
    std::vector<pier_seen> pier;
    std::vector<item_seen> shelf, smithy;
    i32 defenders = 0, management = 0;
    // The trade: the arrows bought and the entry they left.
    u16 arrows = 0;
    i32 sold_entry = -1;
    bool arrows_in_bag_at_end = false;
    // Before the walk out, and on every entry after the trade.
    goods_seen goods_before_leaving{};
    std::vector<goods_seen> goods;
    std::vector<u64> hashes;
};

village& kiringholm() { return villages[0]; }

const baseobject* live_item(u16 index) {
    const baseobject* o = item_at(index);
    return o != nullptr && !item_is_free(o) ? o : nullptr;
}

i32 item_type_at(u16 index) {
    const baseobject* o = live_item(index);
    return o != nullptr ? o->type : 0;
}

goods_seen goods_now() {
    goods_seen g{game_ticks, {}, {}, {}, {}};
    for (i32 e = 0; e < merchant_goods_count; ++e) {
        g.entries[e] = kiringholm().merchant_goods[e];
        const baseobject* o = live_item(g.entries[e]);
        g.categories[e] = o != nullptr ? o->category : -1;
        g.types[e] = o != nullptr ? o->type : 0;
        g.enchantments[e] = o != nullptr ? o->enchant_levels : 0;
    }
    return g;
}

// Everything of Kiringholm's record the slow clock changes, tick by tick,
// and the trader's goods each time the party comes into the village.
void watch_the_village(scripted_player& p, run_record& r) {
    auto then = std::make_shared<village>();
    auto started = std::make_shared<bool>(false);
    auto was_here = std::make_shared<bool>(true);
    p.watch([&r, then, started, was_here] {
        if (game_mode != mode_in_game && game_mode != mode_location_picture) return;
        const village& now = kiringholm();
        if (*started) {
            if (now.last_income != then->last_income)
                r.incomes.push_back({game_ticks, then->treasury, now.treasury, static_cast<i32>(then->last_income),
                                     static_cast<i32>(now.last_income)});
            const building_slot &pier = now.slots[slot_pier], &was = then->slots[slot_pier];
            if (pier.state != was.state && current_location == pl::village)
                r.pier.push_back({game_ticks, pier.state, pier.timer, map_objects[pier.object].kind});
            for (i32 e = healer_shelf_first; e <= healer_shelf_last; ++e)
                if (now.healer_list[e] != then->healer_list[e] && now.healer_list[e] != 0)
                    r.shelf.push_back({game_ticks, e, item_type_at(now.healer_list[e])});
            for (i32 e = 0; e < smith_products; ++e)
                if (now.smith_stock[e] != then->smith_stock[e] && now.smith_stock[e] != 0)
                    r.smithy.push_back({game_ticks, e, item_type_at(now.smith_stock[e])});
        }
        const bool here = current_location == pl::village;
        if (here && !*was_here && r.sold_entry >= 0) r.goods.push_back(goods_now());
        *was_here = here;
        *started = true;
        *then = now;
        r.defenders = groups[now.defenders].count;
        r.management = hero->skills[skill_village_management];
    });
}

// The first entry of the trade row holding an item of that type; -1 for none.
i32 row_entry_of_type(i32 row, i32 type) {
    for (i32 k = 0; k < exchange_list_size; ++k)
        if (item_type_at(exchange_lists[row][k]) == type) return k;
    return -1;
}

// The trader's lasting goods hold a quiver of arrows: offered and paid for.
void buy_the_arrows(scripted_player& p, run_record& r) {
    walk_to_the_market(p);
    open_the_traders_goods(p);
    p.then("the arrows into his offer", [&r] {
         const i32 k = row_entry_of_type(list_partner_goods, cat::arrows.type);
         if (k < 0 || k >= exchange_row_window) return;
         r.arrows = exchange_lists[list_partner_goods][k];
         post_drag(exchange_slot_point(list_partner_goods, k),
                   held_icon_drop_point(r.arrows, exchange_slot_point(list_partner_offer, 0)), 3);
     })
        .wait_for("the arrows offered", [&r] {
            return r.arrows != 0 && exchange_lists[list_partner_offer][0] == r.arrows && cursor_mode == cursor_plain;
        })
        .wait_ticks("the coins balanced", 1)
        .then("the deal", [&r] {
            const u16* goods = kiringholm().merchant_goods;
            r.sold_entry = static_cast<i32>(std::find(goods, goods + merchant_goods_count, r.arrows) - goods);
            post_left_click(exchange_deal_point());
        })
        .wait_for("the arrows bought", [&r] { return std::count(hero->bag, hero->bag + bag_size, r.arrows) == 1; })
        .then("leaving the trade", [&r] {
            r.hashes.push_back(screen_hash());
            post_left_click(exchange_leave_point());
        })
        .wait_for("the village again", [] { return panel_mode == panel_map; });
}

bool village_at_work_done(const run_record& r) {
    return !r.incomes.empty() && kiringholm().slots[slot_pier].state == building_standing && !r.smithy.empty() &&
           !r.shelf.empty();
}

bool sold_entry_refilled(const run_record& r) {
    return !r.goods.empty() && r.goods.back().entries[r.sold_entry] != 0;
}

run_record play_once() {
    run_record r;
    scripted_player p;
    begin_a_new_game(p, r.raids);
    watch_the_village(p, r);
    buy_the_arrows(p, r);
    read_the_journal_until(p, "the village at work", [&r] { return village_at_work_done(r); });
    p.then("noting the trader's goods", [&r] { r.goods_before_leaving = goods_now(); });
    const auto refilled = [&r] { return sold_entry_refilled(r); };
    for (i32 visit = 0; visit < visits_most; ++visit) {
        walk_to_the_world_map(p, refilled);
        enter_the_place_under_the_marker(p, refilled);
    }
    p.then("the end", [&r] {
        r.arrows_in_bag_at_end = std::count(hero->bag, hero->bag + bag_size, r.arrows) == 1;
        r.hashes.push_back(screen_hash());
    });
    const living_run run = run_living_world(p, living_run_limit);
    r.unfinished = run.unfinished;
    r.faults = run.fault;
    return r;
}

// The dues: when the clock has run 10080 ticks past the last income, the
// village pass pays (50 x extra slots x the root of the hero's village
// management + 10 a defender + 1) divided by 8 at level 1 and tax level 0.
void expect_income(const run_record& r) {
    ASSERT_EQ(r.incomes.size(), 1u);
    const income_seen& in = r.incomes.front();
    EXPECT_EQ(((in.tick + 7) & 15), 0);
    EXPECT_EQ(in.last_after, in.tick);
    EXPECT_GE(in.tick - in.last_before, 10080);
    EXPECT_LT(in.tick - 16 - in.last_before, 10080);
    const i32 raw = static_cast<i32>(kiringholm().extra_slots * 50 * std::sqrt(static_cast<double>(r.management)) +
                                     r.defenders * 10 + 1);
    EXPECT_EQ(in.treasury_after - in.treasury_before, raw / 8);
}

// The pier: each construction stage takes 60 passes (its type's building
// time of 1 x 60) shared among the three builders, 20 passes of 16 ticks,
// and the map object shows kind 281 + state.
void expect_pier_raised(const run_record& r) {
    ASSERT_EQ(r.pier.size(), 3u);
    constexpr i32 stage_ticks = 20 * 16;
    for (std::size_t k = 0; k < r.pier.size(); ++k) {
        SCOPED_TRACE(k);
        const pier_seen& s = r.pier[k];
        EXPECT_EQ(s.state, static_cast<i32>(k) + 1);
        EXPECT_EQ(((s.tick + 7) & 15), 0);
        EXPECT_EQ(s.kind, 281 + s.state);
        EXPECT_EQ(s.timer, s.state == building_standing ? 0 : 20);
        if (k > 0) {
            EXPECT_EQ(s.tick - r.pier[k - 1].tick, stage_ticks);
        }
    }
}

// On its first pass the healer brews the day's poison, oil and balm into
// the first empty shelf entry of each: the poison into 6, the balm into 11
// (5 and 10 hold balm already) and the oil into 20, its kept entry, since
// 7 holds a white root that is no oil to top up; after the twelve passes of work left
// (and those the trade screen held him up) the smith's arrows go into his
// stock.
void expect_healer_and_smith(const run_record& r) {
    const std::vector<item_seen> first_brews = {{9, 6, 86}, {9, 11, 85}, {9, 20, 87}};
    ASSERT_GE(r.shelf.size(), first_brews.size());
    EXPECT_EQ(std::vector<item_seen>(r.shelf.begin(), r.shelf.begin() + 3), first_brews);
    ASSERT_FALSE(r.smithy.empty());
    const item_seen& arrows = r.smithy.front();
    EXPECT_EQ(arrows.entry, smith_arrows);
    EXPECT_EQ(arrows.type, cat::arrows.type);
    EXPECT_EQ(((arrows.tick + 7) & 15), 0);
    EXPECT_GE(arrows.tick, 9 + 16 * 11);
}

// The kinds of the renewed entries 14-31: three pieces of jewellery, then
// the arms of the two other nations and pieces of any nation.
constexpr std::array<i32, merchant_goods_count - merchant_renewed_first> renewed_categories = {
    category_bracelet,    category_necklace,    category_bracelet_second, category_melee,       category_melee,
    category_ranged,      category_ranged,      category_body_armour,     category_shield,      category_helmet,
    category_body_armour, category_shield,      category_helmet,          category_melee,       category_ranged,
    category_body_armour, category_shield,      category_helmet,
};

// A body armour, shield or helmet of a nation other than Kiringholm's (its
// first of each kind, the hero being of level 1).
bool foreign_armour(i32 type, i32 nation) {
    for (i32 n = 0; n < nation_count; ++n) {
        if (n == nation) continue;
        const i32 base = type_first_nation_gear + nation_gear_rows * n;
        if (type == base + 20 || type == base + 24 || type == base + 29) return true;
    }
    return false;
}

// The renewed goods' types and enchantments, drawn anew on each entry (the
// records themselves may be the ones just freed).
bool renewed_alike(const goods_seen& a, const goods_seen& b) {
    for (i32 e = merchant_renewed_first; e < merchant_goods_count; ++e)
        if (a.types[e] != b.types[e] || a.enchantments[e] != b.enchantments[e]) return false;
    return true;
}

// Each entry made anew the trader's goods as the rules say: the lasting
// goods the hero did not buy are the same records, the place of the
// arrows stays empty until it is filled with foreign armour, and the
// renewed goods are of their kinds, drawn anew.
void expect_restocks(const run_record& r, const goods_seen& before_leaving) {
    ASSERT_FALSE(r.goods.empty());
    EXPECT_LE(r.goods.size(), static_cast<std::size_t>(visits_most));
    const i32 nation = groups[kiringholm().defenders].nation;
    for (std::size_t v = 0; v < r.goods.size(); ++v) {
        SCOPED_TRACE(testing::Message() << "entry " << v + 1 << " at tick " << r.goods[v].tick);
        const goods_seen& g = r.goods[v];
        EXPECT_FALSE(renewed_alike(g, v == 0 ? before_leaving : r.goods[v - 1]));
        for (i32 e = 5; e < merchant_renewed_first; ++e) {
            if (e != r.sold_entry) {
                EXPECT_EQ(g.entries[e], before_leaving.entries[e]) << e;
            }
        }
        const bool last = v + 1 == r.goods.size();
        if (last) {
            EXPECT_TRUE(foreign_armour(g.types[r.sold_entry], nation)) << g.types[r.sold_entry];
        } else {
            EXPECT_EQ(g.entries[r.sold_entry], 0);
        }
        for (i32 e = merchant_renewed_first; e < merchant_goods_count; ++e)
            EXPECT_EQ(g.categories[e], renewed_categories[e - merchant_renewed_first]) << e;
    }
}

TEST(SampleWorldVillageLifeRun, KiringholmEarnsBuildsBrewsForgesAndRestocksWhileThePlayerWaits) {
    const run_record a = play_once();
    ASSERT_EQ(a.unfinished, "");
    EXPECT_EQ(a.faults, "");
    expect_income(a);
    expect_pier_raised(a);
    expect_healer_and_smith(a);
    // The trade: the arrows left the lasting goods (entries 5-13) for the
    // hero's bag.
    ASSERT_NE(a.arrows, 0);
    EXPECT_GE(a.sold_entry, 5);
    EXPECT_LT(a.sold_entry, merchant_renewed_first);
    EXPECT_TRUE(a.arrows_in_bag_at_end);
    expect_restocks(a, a.goods_before_leaving);

    // The same input gives the same village.
    const run_record b = play_once();
    EXPECT_EQ(b.unfinished, "");
    EXPECT_EQ(b.hashes, a.hashes);
    EXPECT_EQ(b.pier, a.pier);
    EXPECT_EQ(b.shelf, a.shelf);
    EXPECT_EQ(b.smithy, a.smithy);
    EXPECT_EQ(b.goods, a.goods);
}

}  // namespace

// The exchange screen: opening it on a pile or as a trade, which row takes
// which item, the coin-by-coin balance, and the commit that writes the rows
// back (refusing and accepting). Each item record stays named by exactly one
// place through every move.
#include "items/exchange.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/world_database.h"
#include "gfx/draw_requests.h"
#include "gfx/frame_buffer.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "base/cp866.h"
#include "shell/input.h"
#include "support/inventory_state.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/exchange_screen.h"
#include "ui/game_screen.h"
#include "ui/item_press.h"
#include "ui/panels.h"
#include "ui/paper_doll.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "world/cell_map.h"

using namespace test_support;

namespace {

// Item type numbers passed to new_item. Only bark is made a special-category item by `goods`.
constexpr i32 sword = 102, shield = 124, bark = 0, balm = 85, arrows = 202;
// The cell where every pile in these tests is dropped, so all drops join one pile.
constexpr i32 pile_row = 44, pile_col = 20;
// The trader's unit index; where_is_item reports its bag as units[5].
constexpr i32 trader_index = 5;
// The status text a refused commit shows when the hero's side gives too little.
const auto text_too_little = "Слишком мало даешь!"_cp866;

// item_reference_faults returns an empty string only when every item record is named by exactly
// one place.
#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(item_reference_faults(), "")

// Bark becomes a special item, which the bag row refuses to lift; every other type becomes a melee
// item.
u16 goods(i32 type) { return type == bark ? new_item(category_special, type) : new_item(category_melee, type); }
// Arrows priced 1 each: a stack of n is worth n coins.
u16 worth(u32 coins) { return new_ammunition(arrows, coins); }

// A press on visible slot `slot` of row `row`, then a click on row `to`.
void lift_from_row(i32 row, i32 slot = 0) {
    // hover_code packs the row into bits 16 and up, the visible slot into bits 8-15, and hit_slot
    // into the low byte; inventory_mouse_down reads it to lift. For example, row 2 slot 1 gives
    // 0x20100 | hit_slot.
    hover_code = static_cast<u32>(row << 16 | slot << 8 | hit_slot);
    inventory_mouse_down();
}

class Exchange : public ::testing::Test {
protected:
    // Every test starts from the same inventory state, because the code under test works on shared
    // globals.
    void SetUp() override { reset_inventory_state(); }

    // A pile on its own cell holding the items, opened.
    ground_pile* open_pile(std::initializer_list<u16> contents) {
        // Each drop must report 1. A failed drop would leave the pile short and shift every row
        // index below.
        for (const u16 item : contents) EXPECT_EQ(drop_item(pile_row, pile_col, item), 1);
        ground_pile* pile = ground_pile_at(pile_row, pile_col);
        open_pile_exchange(pile);
        return pile;
    }

    // A trader of another group standing on the location; `post` 0 none,
    // else its post + 1 in the village there.
    unit* make_trader(i32 post = 0) {
        // Unit index trader_index made a human; speaker is set at the end, and open_trade_exchange
        // takes its partner from it.
        unit* t = make_human(trader_index);
        // Group 1 holds only the trader, placed on the hero's location.
        t->group_index = 1;
        groups[1].first_unit = trader_index;
        groups[1].count = 1;
        groups[1].location_id = inventory_location;
        // Village 0 stands on the same location, which lets a post there make the trader a
        // specialist.
        villages[0].location = inventory_location;
        // Every post starts as 999, a unit index no test creates, so the trader holds no post
        // unless `post` names one.
        for (i32 k = 0; k < village_posts; ++k) villages[0].specialist[k] = 999;
        if (post) villages[0].specialist[post - 1] = trader_index;
        speaker = t;
        return t;
    }
};

// ---------------------------------------------------------------- piles

TEST_F(Exchange, APileOpensAboveTheBagAndLeavingWritesBothBack) {
    // `kept` stays in the pile, `taken` moves to the bag, and `from_bag` moves from the bag into
    // the pile.
    const u16 kept = goods(sword), taken = goods(shield), from_bag = goods(sword);
    hero->bag[0] = from_bag;
    ground_pile* pile = open_pile({kept, taken});
    ASSERT_EQ(panel_mode, panel_exchange);
    // Kind 0 is a pile, not a trade.
    EXPECT_EQ(exchange_kind, 0);
    // Row 0 mirrors the bag; row 2 holds the pile's items in pile order.
    EXPECT_EQ(exchange_lists[list_bag][0], from_bag);
    EXPECT_EQ(exchange_lists[list_partner_goods][1], taken);
    EXPECT_EVERY_ITEM_ONCE();

    // Slot 1 of row 2 is `taken`. Dropping it into row 0 puts it in front, at index 0.
    lift_from_row(list_partner_goods, 1);
    exchange_drop_held_item(list_bag);
    EXPECT_EQ(where_is_item(taken), "exchange[0][0]");
    // Index 1 of the bag row is now `from_bag`, pushed back by `taken` in front.
    lift_from_row(list_bag, 1);
    exchange_drop_held_item(list_partner_goods);
    EXPECT_EQ(where_is_item(from_bag), "exchange[2][0]");
    EXPECT_EVERY_ITEM_ONCE();

    // Commit 0 is leaving. For a pile it writes row 0 back to the bag and row 2 back to the pile,
    // in row order.
    ASSERT_EQ(exchange_commit(0), 1);
    panel_mode = panel_map;
    EXPECT_EQ(where_is_item(taken), "units[0].bag[0]");
    EXPECT_EQ(where_is_item(from_bag), "pile[0].items[0]");
    EXPECT_EQ(where_is_item(kept), "pile[0].items[1]");
    // A pile still holding two items shows the generic pile picture. The unary + makes gtest print
    // a number rather than a character.
    EXPECT_EQ(+pile->sprite, generic_pile_sprite);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Exchange, APileEmptiedOnTheScreenLeavesItsCell) {
    const u16 only = goods(shield);
    open_pile({only});
    lift_from_row(list_partner_goods);
    exchange_drop_held_item(list_bag);
    ASSERT_EQ(exchange_commit(0), 1);
    panel_mode = panel_map;
    // The emptied pile is removed from the count and its cell loses the pile flag.
    EXPECT_EQ(location_pile_count, 0);
    EXPECT_EQ(cell_at(pile_row, pile_col) & cell_pile, 0u);
    EXPECT_EQ(where_is_item(only), "units[0].bag[0]");
}

TEST_F(Exchange, APileWithOneItemLeftShowsThatItemsPicture) {
    const u16 sword_item = goods(sword), shield_item = goods(shield);
    ground_pile* pile = open_pile({sword_item, shield_item});
    lift_from_row(list_partner_goods, 0);
    exchange_drop_held_item(list_bag);
    ASSERT_EQ(exchange_commit(0), 1);
    // With a single item left, the pile takes that item type's ground picture.
    EXPECT_EQ(+pile->sprite, +item_type_row(shield).ground_sprite);
}

TEST_F(Exchange, APlotItemInTheBagRowCannotBeLifted) {
    hero->bag[0] = goods(bark);
    open_pile({goods(sword)});
    // The plot item leaves the cursor plain. So does slot 3 below, which holds nothing.
    lift_from_row(list_bag);
    EXPECT_EQ(cursor_mode, cursor_plain);
    lift_from_row(list_bag, 3);  // an empty slot
    EXPECT_EQ(cursor_mode, cursor_plain);
}

TEST_F(Exchange, TheRowsLiftByTheScrolledEntry) {
    std::vector<u16> pile_items;
    for (i32 k = 0; k < 12; ++k) pile_items.push_back(goods(sword));
    for (const u16 item : pile_items) drop_item(pile_row, pile_col, item);
    open_pile_exchange(ground_pile_at(pile_row, pile_col));
    exchange_scroll[list_partner_goods] = 3;
    // The entry is scroll + slot, so 3 + 8 = 11, the last of the twelve.
    lift_from_row(list_partner_goods, 8);
    EXPECT_EQ(held_item, pile_items[11]);
    // cancel_drag puts the held item back before the next lift.
    cancel_drag(0);
    // 40 + 8 is past the list, so nothing is lifted.
    exchange_scroll[list_partner_goods] = 40;  // past the list: nothing there
    lift_from_row(list_partner_goods, 8);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Exchange, HitCodesAndScrollsOutsideTheRowsReachNothing) {
    const u16 item = goods(sword);
    open_pile({item});
    // Row 4 lies past the four rows, 255/255 is out of every range, and a negative scroll also
    // reaches no entry.
    lift_from_row(4);
    lift_from_row(255, 255);
    exchange_scroll[list_partner_goods] = -5;
    lift_from_row(list_partner_goods, 2);
    EXPECT_EQ(cursor_mode, cursor_plain);
    exchange_scroll[list_partner_goods] = 0;
    lift_from_row(list_partner_goods);
    // Dropping on row -1 or 4 takes nothing, and the item goes back to its own place, index 0 of
    // row 2.
    for (const i32 row : {-1, 4}) {
        exchange_drop_held_item(row);
        EXPECT_EQ(where_is_item(item), "exchange[2][0]");
        lift_from_row(list_partner_goods);
    }
    cancel_drag(0);
    EXPECT_EVERY_ITEM_ONCE();
}

// ---------------------------------------------------------------- the rows

struct row_case {
    // A row code as source_exchange + row, or source_equipment for the hero's worn items.
    i32 from;  // source
    // Whether the partner still acts; false marks it kind_removed.
    bool live;
    // Whether dropping into each row 0-3 takes the item. Otherwise the item returns home.
    bool takes[4];  // rows 0-3
};

TEST_F(Exchange, EachRowTakesItemsFromItsOwnSideOnly) {
    // While the partner lives, the hero's side (bag, offer, worn items) reaches only rows 0 and 1.
    // Partner goods go only to the partner offer, and that offer goes only back to the goods. Once
    // the partner is gone, every source reaches only rows 0 and 2.
    const row_case cases[] = {
        {source_exchange + 0, true, {true, true, false, false}},
        {source_exchange + 1, true, {true, true, false, false}},
        {source_exchange + 2, true, {false, false, false, true}},
        {source_exchange + 3, true, {false, false, true, false}},
        {source_equipment, true, {true, true, false, false}},
        {source_exchange + 0, false, {true, false, true, false}},
        {source_exchange + 2, false, {true, false, true, false}},
        {source_equipment, false, {true, false, true, false}},
    };
    for (const row_case& c : cases) {
        for (i32 row = 0; row < exchange_list_count; ++row) {
            SCOPED_TRACE("from " + std::to_string(c.from) + (c.live ? " live" : " gone") + " into " +
                         std::to_string(row));
            reset_inventory_state();
            unit* partner = make_trader();
            if (!c.live) partner->kind = kind_removed;
            open_trade_exchange();
            const u16 item = goods(sword);
            if (c.from == source_equipment) hero->equipment[slot_main_hand] = item;
            else exchange_lists[c.from - source_exchange][0] = item;
            // Items of a gone partner are lifted with no owner; worn items always belong to the
            // hero.
            unit* owner = c.from == source_equipment ? hero : (c.live ? partner : nullptr);
            inventory_lift_item(owner, c.from, item);
            ASSERT_EQ(cursor_mode, cursor_item_held);
            exchange_drop_held_item(row);
            EXPECT_EQ(cursor_mode, cursor_plain);
            const std::string home = c.from == source_equipment
                                         ? "units[0].equipment[0]"
                                         : "exchange[" + std::to_string(c.from - source_exchange) + "][0]";
            // A refused drop leaves the item exactly where it was lifted from.
            EXPECT_EQ(where_is_item(item), c.takes[row] ? "exchange[" + std::to_string(row) + "][0]" : home);
        }
    }
}

TEST_F(Exchange, TheBagRowTakesWeightUpToTheCapacityExactly) {
    // Endurance 3: 21000 g. Worn 20000 g; the shovel weighs 1000 g, and an
    // arrow in the bag row 30 g more.
    for (const u32 arrows_in_row : {0u, 1u}) {
        SCOPED_TRACE(arrows_in_row);
        reset_inventory_state();
        hero->attributes[attr_endurance] = 3;
        hero->equipment[slot_body_armour] = new_item(category_body_armour, 209);
        hero->equipment[slot_main_hand] = new_item(category_body_armour, 211);
        // A single arrow adds 30 g, pushing the total past 21000 g.
        if (arrows_in_row) hero->bag[0] = worth(arrows_in_row);
        const u16 shovel = new_item(category_special, type_shovel);
        open_pile({shovel});
        lift_from_row(list_partner_goods);
        exchange_drop_held_item(list_bag);
        // With the arrow the shovel is refused and stays in row 2; without it the load meets
        // capacity exactly and is allowed.
        EXPECT_EQ(where_is_item(shovel), arrows_in_row ? "exchange[2][0]" : "exchange[0][0]");
        EXPECT_EQ(status_text_shown(text_overweight), arrows_in_row == 1);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

TEST_F(Exchange, AFullRowTakesNothing) {
    // The bag row is already full of plot items.
    for (i32 k = 0; k < bag_size; ++k) hero->bag[k] = goods(bark);
    const u16 item = goods(sword);
    open_pile({item});
    lift_from_row(list_partner_goods);
    exchange_drop_held_item(list_bag);
    EXPECT_TRUE(status_text_shown(text_no_room));
    EXPECT_EQ(where_is_item(item), "exchange[2][0]");
    EXPECT_EVERY_ITEM_ONCE();
}

struct more_case {
    // The list contents; missing entries are 0.
    std::vector<u16> list;
    // The value set as mixing_item. An entry equal to it counts as no entry.
    u16 laid;
    i32 window, scroll;
    // The expected list_has_more result.
    i32 want;
};

TEST_F(Exchange, ListHasMoreLooksJustPastTheWindow) {
    // Only the entry at scroll + window is checked. Entry 12 exists among 13 but not 5; entry 30
    // is missing from 30; entry 41 of 42 exists but entry 42 does not. A negative scroll finds
    // nothing.
    const more_case cases[] = {
        {{1, 2, 3, 4, 5}, 0, 12, 0, 0},
        {std::vector<u16>(13, 7), 0, 12, 0, 1},
        {std::vector<u16>(13, 7), 7, 12, 0, 0},  // the laid item is not counted
        {std::vector<u16>(30, 7), 0, 12, 18, 0},
        {std::vector<u16>(42, 7), 0, 9, 32, 1},
        {std::vector<u16>(42, 7), 0, 9, 33, 0},  // entry 42 does not exist
        {std::vector<u16>(42, 7), 0, 9, -20, 0},
    };
    for (const more_case& c : cases) {
        // The checked list is always exchange_list_size long, so entries past c.list stay zero.
        u16 list[exchange_list_size] = {};
        for (std::size_t k = 0; k < c.list.size(); ++k) list[k] = c.list[k];
        mixing_item = c.laid;
        EXPECT_EQ(list_has_more(list, c.window, c.scroll), c.want) << c.list.size() << " " << c.scroll;
    }
}

// ---------------------------------------------------------------- opening a trade

TEST_F(Exchange, AVillageMerchantSellsTheVillagesGoodsWithABottomlessPurse) {
    // Post 3 makes the trader a merchant; exchange_kind then equals the post.
    make_trader(3);
    script_village = &villages[0];
    const u16 a = goods(sword), b = goods(shield);
    villages[0].merchant_goods[4] = a;
    // Shelf slots 4 and 31 are offered packed, as rows 0 and 1 with nothing after.
    villages[0].merchant_goods[31] = b;
    bag_strip_unit = 1;
    open_trade_exchange();
    EXPECT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(exchange_kind, 3);
    // A merchant pays from village_purse rather than its own money.
    EXPECT_EQ(purse_speaker, village_purse);
    EXPECT_EQ(exchange_lists[list_partner_goods][0], a);
    EXPECT_EQ(exchange_lists[list_partner_goods][1], b);
    EXPECT_EQ(exchange_lists[list_partner_goods][2], 0);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Exchange, AHealerOffersOnlyTheShelf) {
    make_trader(2);
    script_village = &villages[0];
    std::vector<u16> shelf;
    // Entries 0-2 are the healer's allowances; the shelf is 3-25.
    for (i32 k = 3; k < 26; ++k) villages[0].healer_list[k] = new_item(category_potion, balm);
    open_trade_exchange();
    EXPECT_EQ(exchange_lists[list_partner_goods][0], villages[0].healer_list[3]);
    EXPECT_EQ(exchange_lists[list_partner_goods][21], villages[0].healer_list[24]);
    EXPECT_EQ(exchange_lists[list_partner_goods][22], 0);  // entry 25 is never offered
    EXPECT_EVERY_ITEM_ONCE();
}

// For each case below, the partner offers its own bag and its 77 coins, never the village shelf.
TEST_F(Exchange, OtherPartnersTradeFromTheirOwnBagAndMoney) {
    struct partner_case {
        const char* what;
        i32 post;
        bool village_behind;
        u8 kind;
        // A smith with no script village gives -4; the others give exchange_kind_partner.
        i32 want_kind;
    };
    const partner_case cases[] = {
        {"a stranger", 0, true, 0, exchange_kind_partner},
        {"a smith with no village behind the script", 4, false, 0, -4},
        {"a dead merchant", 3, true, kind_removed, exchange_kind_partner},
        {"a dying merchant", 3, true, 0, exchange_kind_partner},
    };
    for (const partner_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_inventory_state();
        unit* t = make_trader(c.post);
        t->kind = c.kind;
        // Only this case is dying rather than removed.
        if (std::string(c.what) == "a dying merchant") t->action = action_dying;
        t->money = 77;
        t->bag[0] = goods(sword);
        // The shelf holds a shield while the trader's bag holds a sword. Row 2 showing the sword
        // therefore shows that the bag, not the shelf, was offered.
        villages[0].merchant_goods[0] = goods(shield);
        script_village = c.village_behind ? &villages[0] : nullptr;
        open_trade_exchange();
        EXPECT_EQ(exchange_kind, c.want_kind);
        EXPECT_EQ(purse_speaker, 77);
        EXPECT_EQ(exchange_lists[list_partner_goods][0], t->bag[0]);
        EXPECT_EVERY_ITEM_ONCE();
    }
}

TEST_F(Exchange, WithoutAPartnerNoTradeOpens) {
    // No trader was made, so the panel stays on the map.
    open_trade_exchange();
    EXPECT_EQ(panel_mode, panel_map);
}

TEST_F(Exchange, EachEndlessCoinAddsFiftyToTheHerosPurse) {
    make_trader();
    // 7 coins plus 50 for each of the two special coins gives 107.
    hero->money = 7;
    hero->bag[0] = new_item(category_special, type_endless_coin);
    hero->bag[1] = new_item(category_special, type_endless_coin);
    // The same type number in the melee category adds nothing.
    hero->bag[2] = new_item(category_melee, type_endless_coin);  // not a special item: no coin
    open_trade_exchange();
    EXPECT_EQ(purse_hero, 107);
    // At INT_MAX the 50-coin additions do not wrap.
    hero->money = INT_MAX;
    open_trade_exchange();
    EXPECT_EQ(purse_hero, INT_MAX);  // the largest purse does not wrap
}

// ---------------------------------------------------------------- the balance

struct balance_case {
    const char* what;
    // The worth of the arrows put in each offer row.
    u32 hero_offer, partner_offer;  // worth in coins
    // Starting purses and amounts already laid on the table.
    i32 purse_hero, pay_hero, purse_speaker, pay_speaker;
    // What each side should be paying once balanced.
    i32 want_pay_hero, want_pay_speaker;
};

TEST_F(Exchange, CoinsMoveUntilBothSidesGiveTheSame) {
    // A smith with no village behind the script trades at plain prices:
    // the hero's goods sell for half their worth, the smith's cost their worth.
    const balance_case cases[] = {
        {"selling 30 and buying 50: the hero pays 20", 60, 50, 100, 0, 0, 0, 20, 0},
        {"a short purse pays what it has", 60, 50, 15, 0, 0, 0, 15, 0},
        {"the partner pays the difference", 200, 50, 0, 0, 1000, 0, 0, 50},
        {"the hero's coins go back first", 60, 50, 60, 40, 1000, 0, 20, 0},
        {"the partner's coins go back first", 200, 50, 0, 0, 0, 80, 0, 50},
        {"nothing offered moves nothing", 0, 0, 100, 0, 100, 0, 0, 0},
        {"one coin's worth sells for a coin", 1, 0, 0, 0, 10, 0, 0, 1},
        {"the largest purse", 0, 0x7FFFFFFF, INT_MAX, 0, 0, 0, INT_MAX, 0},
        {"the largest purse, short by one", 0, 0x7FFFFFFF, INT_MAX - 1, 0, 0, 0, INT_MAX - 1, 0},
    };
    for (const balance_case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_inventory_state();
        make_trader(4);
        open_trade_exchange();
        // Kind -4 is the plain-price smith the cases assume.
        ASSERT_EQ(exchange_kind, -4);
        if (c.hero_offer) exchange_lists[list_hero_offer][0] = worth(c.hero_offer);
        if (c.partner_offer) exchange_lists[list_partner_offer][0] = worth(c.partner_offer);
        purse_hero = c.purse_hero;
        pay_hero = c.pay_hero;
        purse_speaker = c.purse_speaker;
        pay_speaker = c.pay_speaker;
        // Offer values must be refreshed before balancing, which reads them.
        update_offer_values();
        balance_trade_money();
        EXPECT_EQ(pay_hero, c.want_pay_hero);
        EXPECT_EQ(pay_speaker, c.want_pay_speaker);
        // Coins only move between purse and table: purse plus payment stays constant per side. It
        // is summed in i64 so the INT_MAX cases cannot overflow the check.
        EXPECT_EQ(static_cast<i64>(purse_hero) + pay_hero, static_cast<i64>(c.purse_hero) + c.pay_hero);
        EXPECT_EQ(static_cast<i64>(purse_speaker) + pay_speaker, static_cast<i64>(c.purse_speaker) + c.pay_speaker);
    }
}

TEST_F(Exchange, NoPartnerAbleToActBalancesNothing) {
    unit* t = make_trader();
    open_trade_exchange();
    exchange_lists[list_partner_offer][0] = worth(50);
    // Dying after the screen opened leaves no partner able to act, so nothing is balanced.
    t->action = action_dying;
    purse_hero = 100;
    update_offer_values();
    balance_trade_money();
    EXPECT_EQ(pay_hero, 0);
}

TEST_F(Exchange, DrawingTheScreenBalancesTheMoney) {
    std::vector<u16> surface(1024 * 768);
    u16* const before = frame_pixels;
    // Drawing writes to frame_pixels, so a 1024 x 768 buffer stands in and the old pointer is
    // restored.
    frame_pixels = surface.data();
    make_trader(4);
    open_trade_exchange();
    exchange_lists[list_partner_offer][0] = worth(50);
    purse_hero = 100;
    draw_exchange_screen();
    frame_pixels = before;
    // Drawing recomputes the offer value and balances it: 50 at plain price, paid in full from a
    // purse of 100.
    EXPECT_EQ(offer_value_speaker, 50);
    EXPECT_EQ(pay_hero, 50);
}

// ---------------------------------------------------------------- the commit

class Trade : public Exchange {
protected:
    // With no partner to stop it: the first of the goods goes into the bag
    // row (in front), and the bag row's second item among the goods.
    void take_first_goods_and_leave_second_bag_item() {
        // Entry 0 of the goods goes in front of the bag row.
        lift_from_row(list_partner_goods, 0);
        exchange_drop_held_item(list_bag);
        // The bag's old first item is now index 1 and goes in front of the goods.
        lift_from_row(list_bag, 1);
        exchange_drop_held_item(list_partner_goods);
        EXPECT_EVERY_ITEM_ONCE();
    }

    // Lifts the item from row `from` and puts it in front of row `to`.
    void move_between_rows(u16 item, i32 from, i32 to) {
        // Lifts the item at whatever index it holds. If it is absent, nothing is lifted and the
        // assertion below fails.
        for (i32 k = 0; k < exchange_list_size; ++k)
            if (exchange_lists[from][k] == item) lift_from_row(from, k);
        exchange_drop_held_item(to);
        ASSERT_EQ(where_is_item(item), "exchange[" + std::to_string(to) + "][0]");
    }

    // The hero sells `sold` (worth its arrows) and buys `bought` from the
    // partner's goods, both moved into the offer rows by the pointer.
    void offer(u16 sold, u16 bought) {
        // A zero item skips that side. Values are updated before balancing.
        if (sold) move_between_rows(sold, list_bag, list_hero_offer);
        if (bought) move_between_rows(bought, list_partner_goods, list_partner_offer);
        update_offer_values();
        balance_trade_money();
    }
};

TEST_F(Trade, AMerchantsDealFreesWhatTheHeroSoldAndTakesWhatHeBoughtOffTheShelf) {
    make_trader(3);
    script_village = &villages[0];
    const u16 sold = worth(60), bought = worth(50), other = goods(sword);
    hero->bag[0] = sold;
    hero->money = 100;
    villages[0].merchant_goods[2] = bought;
    villages[0].merchant_goods[5] = other;
    open_trade_exchange();
    offer(sold, bought);
    // Sold for 60 / 2 x 2/3 = 20, bought for 50 x 1.5 = 75: the hero adds 55.
    EXPECT_EQ(pay_hero, 55);
    EXPECT_EVERY_ITEM_ONCE();
    ASSERT_EQ(exchange_commit(1), 1);
    panel_mode = panel_map;
    EXPECT_EQ(+hero->money, 45);
    // The merchant does not keep what it buys: the record is freed.
    EXPECT_TRUE(item_is_free(&items[sold]));
    EXPECT_EQ(where_is_item(bought), "units[0].bag[0]");
    EXPECT_EQ(where_is_item(other), "village[0].merchant_goods[5]");
    // The bought arrows leave shelf slot 2; the sword in slot 5 stays.
    EXPECT_EQ(+villages[0].merchant_goods[2], 0);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Trade, LeavingAMerchantChangesNothingInTheVillage) {
    make_trader(3);
    script_village = &villages[0];
    const u16 sold = worth(60), bought = worth(50);
    hero->bag[0] = sold;
    villages[0].merchant_goods[2] = bought;
    open_trade_exchange();
    offer(sold, bought);
    // Leaving undoes both offers: the sold arrows return to the bag, the bought ones to shelf slot
    // 2.
    ASSERT_EQ(exchange_commit(0), 1);
    panel_mode = panel_map;
    EXPECT_EQ(where_is_item(sold), "units[0].bag[0]");
    EXPECT_EQ(where_is_item(bought), "village[0].merchant_goods[2]");
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Trade, GivingTooLittleIsRefusedAndChangesNothing) {
    make_trader(3);
    script_village = &villages[0];
    const u16 bought = worth(50);
    hero->money = 10;
    villages[0].merchant_goods[0] = bought;
    open_trade_exchange();
    offer(0, bought);
    // 75 is owed, but a purse of 10 pays only 10, so the commit is refused.
    EXPECT_EQ(pay_hero, 10);
    EXPECT_EQ(exchange_commit(1), 0);
    EXPECT_TRUE(status_text_shown(text_too_little));
    EXPECT_EQ(+hero->money, 10);
    // A refusal leaves the screen as it was; the bought arrows stay in row 3.
    EXPECT_EQ(where_is_item(bought), "exchange[3][0]");
    EXPECT_EQ(+villages[0].merchant_goods[0], bought);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Trade, AStrangerTakesWhatTheHeroSoldIntoItsBagAndPays) {
    unit* t = make_trader();
    t->money = 100;
    const u16 sold = worth(60), own = goods(sword);
    t->bag[0] = own;
    hero->bag[0] = sold;
    open_trade_exchange();
    offer(sold, 0);
    // A stranger buys at the merchant's rate: 60 / 2 x 2/3 = 20.
    EXPECT_EQ(pay_speaker, 20);  // 60 / 2 x 2/3
    ASSERT_EQ(exchange_commit(1), 1);
    panel_mode = panel_map;
    EXPECT_EQ(+hero->money, 20);
    EXPECT_EQ(+t->money, 80);
    // The sold arrows go in front of the stranger's bag, pushing its sword to slot 1.
    EXPECT_EQ(where_is_item(sold), "units[5].bag[0]");
    EXPECT_EQ(where_is_item(own), "units[5].bag[1]");
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Trade, APartnerWithAFullBagCannotBuy) {
    unit* t = make_trader();
    for (i32 k = 0; k < bag_size; ++k) t->bag[k] = goods(bark);
    const u16 sold = worth(60);
    hero->bag[0] = sold;
    open_trade_exchange();
    offer(sold, 0);
    EXPECT_EQ(exchange_commit(1), 0);
    EXPECT_TRUE(status_text_shown(text_no_room));
    // The refused offer stays in row 1.
    EXPECT_EQ(where_is_item(sold), "exchange[1][0]");
    EXPECT_EVERY_ITEM_ONCE();
    // Leaving still works and takes the offer back to the bag.
    ASSERT_EQ(exchange_commit(0), 1);  // leaving takes the offer back
    panel_mode = panel_map;
    EXPECT_EQ(where_is_item(sold), "units[0].bag[0]");
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Trade, ADealTheHeroCannotCarryIsRefused) {
    unit* t = make_trader();
    hero->attributes[attr_endurance] = 3;  // 21000 g
    hero->equipment[slot_body_armour] = new_item(category_body_armour, 209);  // 15000 g
    hero->equipment[slot_main_hand] = new_item(category_body_armour, 211);    // 5000 g
    hero->money = 1000;
    const u16 heavy = goods(shield);  // 1900 g
    t->bag[0] = heavy;
    open_trade_exchange();
    // 20000 g worn plus the 1900 g shield exceeds 21000 g, so the deal is refused and no money
    // moves.
    offer(0, heavy);
    EXPECT_EQ(exchange_commit(1), 0);
    EXPECT_TRUE(status_text_shown(text_overweight));
    EXPECT_EQ(+hero->money, 1000);
}

TEST_F(Trade, LeavingWithMoreThanTheBagHoldsIsRefused) {
    make_trader();
    hero->bag[0] = worth(5);
    // The rest of the bag is filled with plot items, leaving slot 0 as the only free slot once it
    // is offered.
    for (i32 k = 1; k < bag_size; ++k) hero->bag[k] = goods(bark);
    const u16 worn = goods(sword);
    hero->equipment[slot_main_hand] = worn;
    open_trade_exchange();
    offer(hero->bag[0], 0);
    doll_unit = hero;
    // hover_code 0x11 over the hero's doll lifts the worn sword, which the assertion below
    // confirms.
    hover_code = 0x11;
    inventory_mouse_down();
    exchange_drop_held_item(list_bag);
    ASSERT_EQ(where_is_item(worn), "exchange[0][0]");
    // Leaving would return the offered arrows on top of a bag row already as full as the bag, so
    // it is refused with no room.
    EXPECT_EQ(exchange_commit(0), 0);
    EXPECT_TRUE(status_text_shown(text_no_room));
    EXPECT_EVERY_ITEM_ONCE();
}

struct gain_case {
    // The worth of the bought arrows; the price is 1.5 x that.
    u32 partner_offer;  // worth; bought for 1.5 x
    u8 hero_skill, partner_skill;
    // The expected trade skills after the deal.
    u8 want_hero, want_partner;
};

TEST_F(Trade, ADealTrainsTradeByEachFullThousandAndTwentyFourCoins) {
    // 1365 x 1.5 gives 2047 coins, one full 1024, so each side gains 1. 682 gives 1023, so neither
    // gains. 683 gives 1024, exactly one. Skill stops at 100: 99 rises to it and 100 stays.
    const gain_case cases[] = {
        {1365, 0, 0, 1, 1},   // 2047 coins
        {682, 0, 0, 0, 0},    // 1023 coins
        {683, 0, 0, 1, 1},    // 1024 coins
        {1365, 100, 99, 100, 100},  // 2043 coins at one point of skill apart; capped
    };
    for (const gain_case& c : cases) {
        SCOPED_TRACE(c.partner_offer);
        reset_inventory_state();
        unit* t = make_trader();
        hero->skills[skill_trade] = c.hero_skill;
        t->skills[skill_trade] = c.partner_skill;
        hero->money = 5000;
        // Endurance 255 lets the hero carry 1365 arrows, so weight never refuses the deal.
        hero->attributes[attr_endurance] = 255;  // carries the 1365 arrows
        t->bag[0] = worth(c.partner_offer);
        open_trade_exchange();
        offer(0, t->bag[0]);
        ASSERT_EQ(exchange_commit(1), 1);
        EXPECT_EQ(hero->skills[skill_trade], c.want_hero);
        EXPECT_EQ(t->skills[skill_trade], c.want_partner);
    }
}

TEST_F(Trade, EndlessCoinsBuyWithoutTheMoneyGoingBelowNothing) {
    unit* t = make_trader();
    hero->money = 0;
    hero->bag[0] = new_item(category_special, type_endless_coin);
    const u16 bought = worth(20);  // 30 coins
    t->bag[0] = bought;
    open_trade_exchange();
    offer(0, bought);
    // 20 worth x 1.5 = 30, all of it covered by the endless coin.
    EXPECT_EQ(pay_hero, 30);
    ASSERT_EQ(exchange_commit(1), 1);
    // The hero's money stays 0 while the trader still receives 30.
    EXPECT_EQ(+hero->money, 0);
    EXPECT_EQ(+t->money, 30);
}

TEST_F(Trade, TheLargestPurseDoesNotWrap) {
    unit* t = make_trader();
    hero->money = INT_MAX;
    t->money = INT_MAX;
    // 600 / 2 x 2/3 = 200 coins.
    const u16 sold = worth(600);  // 200 coins
    hero->bag[0] = sold;
    open_trade_exchange();
    offer(sold, 0);
    ASSERT_EQ(exchange_commit(1), 1);
    // The hero's purse saturates at INT_MAX; the partner still pays its 200.
    EXPECT_EQ(+hero->money, INT_MAX);
    EXPECT_EQ(+t->money, INT_MAX - 200);
}

TEST_F(Trade, ADeadPartnersThingsAreTakenFreelyAndTheRestStaysInItsBag) {
    unit* t = make_trader();
    t->kind = kind_removed;
    const u16 taken = goods(sword), left = goods(shield), dropped = goods(sword);
    t->bag[0] = taken;
    t->bag[1] = left;
    hero->bag[0] = dropped;
    open_trade_exchange();
    // Nothing balances with a dead partner, so the goods are taken for free.
    take_first_goods_and_leave_second_bag_item();
    ASSERT_EQ(exchange_commit(0), 1);
    panel_mode = panel_map;
    EXPECT_EQ(where_is_item(taken), "units[0].bag[0]");
    // The dropped item goes in front of the dead partner's bag, pushing `left` to slot 1.
    EXPECT_EQ(where_is_item(dropped), "units[5].bag[0]");
    EXPECT_EQ(where_is_item(left), "units[5].bag[1]");
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(Trade, AMerchantWhoDiesOnTheScreenLosesWhatIsTakenFromTheShelf) {
    unit* t = make_trader(3);
    script_village = &villages[0];
    const u16 taken = goods(sword), offered = goods(shield), stays = goods(sword), brought = goods(shield);
    villages[0].merchant_goods[0] = taken;
    villages[0].merchant_goods[1] = offered;
    villages[0].merchant_goods[2] = stays;
    hero->bag[0] = brought;
    open_trade_exchange();
    offer(0, offered);
    // The merchant dies after the offer, while the screen is still open.
    t->kind |= kind_removed;
    take_first_goods_and_leave_second_bag_item();
    ASSERT_EQ(exchange_commit(0), 1);
    panel_mode = panel_map;
    EXPECT_EQ(where_is_item(taken), "units[0].bag[0]");
    // The offered item goes back to its shelf slot 1; `stays` keeps slot 2.
    EXPECT_EQ(where_is_item(offered), "village[0].merchant_goods[1]");
    EXPECT_EQ(where_is_item(stays), "village[0].merchant_goods[2]");
    // `brought` takes shelf slot 0, freed when `taken` left it.
    EXPECT_EQ(where_is_item(brought), "village[0].merchant_goods[0]");
    EXPECT_EVERY_ITEM_ONCE();
}

}  // namespace

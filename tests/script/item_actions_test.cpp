// The actions that give and take items: every item record stays named
// exactly once, whether a gift finds room or not and wherever an item goes.
#include <gtest/gtest.h>

#include <string>

#include "band_world.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/exit_zone_cells.h"
#include "world/travel.h"

using namespace band_world;
using test_support::item_reference_faults;
using test_support::new_item;
using test_support::where_is_item;

// Passes only when item_reference_faults reports no fault, and gtest prints the fault text
// otherwise, so every use checks that each live record is referenced exactly once.
#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(item_reference_faults(), "")

namespace {

constexpr i32 ship_deed = 4, hare_tail = 33, sorcerer_scroll = 39, endless_coin = type_endless_coin;
constexpr i32 sword = 102;

// Counts records that are not free, starting at index 1 so record 0 is never counted; tests
// compare the count before and after a failed gift to show that no record was used or lost.
i32 items_in_use() {
    i32 n = 0;
    for (i32 i = 1; i < item_count; ++i) n += item_is_free(&items[i]) ? 0 : 1;
    return n;
}

class ItemActions : public ::testing::Test {
protected:
    // Besides reset(), the ship location and the exit zone count are cleared so that a ship moored
    // or a zone added by another test cannot change where a gift lands.
    void SetUp() override {
        reset();
        ship_location = 0;
        exit_zone_count = 0;
    }
    // The exchange tests leave panel_mode at panel_exchange, and the deed test moors the ship, so
    // both are put back for the next test.
    void TearDown() override {
        ship_location = 0;
        panel_mode = panel_map;
    }
    // Puts a scroll in each empty bag slot, so the next gift cannot enter the bag and must either
    // spill onto the ground or fail.
    static void fill_bag(unit* u) {
        for (u16& entry : u->bag)
            if (entry == 0) entry = new_item(category_special, sorcerer_scroll);
    }
    // Returns null when the unit's cell has no pile, so callers assert non-null before reading
    // items.
    static ground_pile* pile_under(const unit* u) { return ground_pile_at(u->row, u->col); }
};

// ---------------------------------------------------------------- gifts

struct gift_case {
    i32 type;
    i8 category;
    float condition;  // the piece count for ammunition
};

// Each gift goes into a bag whose slot 0 holds a sword: the gift must take slot 0, push the sword
// to slot 1, and come with magic -1 and no enchant levels. Ammunition is checked by its piece
// count of 30; every other category starts at its type row's new_condition, with max_condition
// equal to it.
TEST_F(ItemActions, AGiftIsMadeAsItsTypeSaysAtTheFrontOfTheBag) {
    const gift_case cases[] = {
        {5, category_special, 0.0f},     {60, category_necklace, 0.0f},  {63, category_bracelet, 0.0f},
        {66, category_bracelet_second, 0.0f}, {85, category_potion, 0.0f}, {102, category_melee, 40.0f},
        {115, category_ranged, 24.0f},   {120, category_body_armour, 18.0f}, {124, category_shield, 10.0f},
        {129, category_helmet, 9.0f},    {209, category_body_armour, 110.0f}, {210, category_shield, 0.0f},
        {202, category_ammunition, 30.0f}, {207, category_ammunition, 30.0f},
    };
    for (const gift_case& c : cases) {
        SCOPED_TRACE(c.type);
        // A reset per case keeps the bag and item table from filling up with records left by
        // earlier cases.
        reset();
        const u16 old = new_item(category_melee, sword);
        hero->bag[0] = old;
        ASSERT_EQ(act_give_item(c.type), 1);
        const u16 gift = hero->bag[0];
        ASSERT_NE(gift, 0);
        EXPECT_EQ(hero->bag[1], old);
        const baseobject& item = items[gift];
        EXPECT_EQ(item.type, c.type);
        EXPECT_EQ(item.category, c.category);
        EXPECT_EQ(item.magic, -1);
        EXPECT_EQ(item.enchant_levels, 0);
        if (c.category == category_ammunition) {
            EXPECT_EQ(item_count_of(&item), 30u);
        } else {
            EXPECT_FLOAT_EQ(item_condition(&item), static_cast<float>(item_type_row(c.type).new_condition));
            EXPECT_FLOAT_EQ(item.max_condition, item_condition(&item));
        }
        EXPECT_EVERY_ITEM_ONCE();
    }
}

TEST_F(ItemActions, AGiftOfNoTypeOrWithoutAFreeRecordIsNotMade) {
    // The types -1, item_type_count and 300 lie outside the type table and must use no record.
    // After fill_item_table leaves no free record, even a valid sword fails and bag slot 0 stays
    // empty.
    for (const i32 type : {-1, item_type_count, 300}) EXPECT_EQ(act_give_item(type), 0) << type;
    EXPECT_EQ(items_in_use(), 0);
    test_support::fill_item_table();
    EXPECT_EQ(act_give_item(sword), 0);
    EXPECT_EQ(hero->bag[0], 0);
}

// With every bag slot taken, the gift becomes item 0 of the pile on the hero's cell.
TEST_F(ItemActions, AFullBagSpillsTheGiftOntoTheHerosCell) {
    fill_bag(hero);
    ASSERT_EQ(act_give_item(sword), 1);
    const ground_pile* pile = pile_under(hero);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(items[pile->items[0]].type, sword);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(ItemActions, AGiftWithNoRoomAnywhereIsNotMadeAndNoRecordIsLost) {
    struct no_room {
        const char* what;
        void (*arrange)();
    };
    const no_room cases[] = {
        {"the pile on the cell is full",
         [] {
             // Fills all pile_item_slots of the hero's cell, so a spill has nowhere to go.
             for (i32 k = 0; k < pile_item_slots; ++k) drop_item(hero->row, hero->col, new_item(category_melee, 101));
         }},
        {"no pile can be made", [] { location_pile_count = location_pile_capacity; }},
        {"the party is on the world map", [] { current_location = -1; }},
    };
    for (const no_room& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        fill_bag(hero);
        c.arrange();
        const i32 before = items_in_use();
        // The gift is the ship deed, so the check below also shows that its mooring side effect is
        // skipped when the gift fails.
        EXPECT_EQ(act_give_item(ship_deed), 0);
        EXPECT_EQ(items_in_use(), before);
        EXPECT_EQ(ship_location, 0);  // no deed, no ship
        EXPECT_EVERY_ITEM_ONCE();
        // Cleared after each case so that the count forced to capacity in the second case does not
        // carry into the next one.
        location_pile_count = 0;
    }
}

// One zone with the ship target covers cell (30, 4) here. With the bag full, the deed spills onto
// the hero's cell, ship_location becomes here, and that cell gains the exit flag.
TEST_F(ItemActions, TheShipDeedMoorsTheShipHere) {
    exit_zones[0] = exit_zone{};
    exit_zones[0].location = here;
    exit_zones[0].target = ship_exit_target;
    exit_zones[0].first_row = exit_zones[0].last_row = 30;
    exit_zones[0].first_col = exit_zones[0].last_col = 4;
    exit_zone_count = 1;
    fill_bag(hero);
    EXPECT_EQ(act_give_item(ship_deed), 1);
    EXPECT_EQ(ship_location, here);
    EXPECT_NE(cell_at(30, 4) & cell_exit, 0u);
    EXPECT_EQ(items[pile_under(hero)->items[0]].type, ship_deed);
    // The ship zone is cleared so that no later test sees it.
    exit_zones[0] = exit_zone{};
    exit_zone_count = 0;
}

// Opening a pile exchange copies the bag into list_bag, and the gift goes to the front of that
// row, shifting the old sword to index 1. The hero's own bag shows the shift only after
// exchange_commit writes the row back.
TEST_F(ItemActions, WhileTheExchangeScreenShowsTheHerosBagTheGiftGoesIntoItsBagRow) {
    hero->bag[0] = new_item(category_melee, sword);
    drop_item(hero->row, hero->col + 1, new_item(category_melee, 101));
    open_pile_exchange(ground_pile_at(hero->row, hero->col + 1));
    ASSERT_EQ(panel_mode, panel_exchange);
    ASSERT_EQ(act_give_item(sword), 1);
    EXPECT_EQ(items[exchange_lists[list_bag][0]].type, sword);
    EXPECT_NE(exchange_lists[list_bag][1], 0);
    EXPECT_EVERY_ITEM_ONCE();
    ASSERT_EQ(exchange_commit(0), 1);
    EXPECT_NE(hero->bag[1], 0);
    EXPECT_EVERY_ITEM_ONCE();
}

// ---------------------------------------------------------------- takings

TEST_F(ItemActions, TakingTheHerosItemFreesTheFirstOfItsTypeAndClosesUpTheBag) {
    // Two hare tails with a scroll between them: only the first tail is freed and the later
    // entries close up, leaving scroll, second tail, empty.
    const u16 first = new_item(category_special, hare_tail);
    const u16 other = new_item(category_special, sorcerer_scroll);
    const u16 second = new_item(category_special, hare_tail);
    hero->bag[0] = first;
    hero->bag[1] = other;
    hero->bag[2] = second;
    EXPECT_EQ(act_take_hero_item(hare_tail), 1);
    EXPECT_TRUE(item_is_free(&items[first]));
    EXPECT_EQ(hero->bag[0], other);
    EXPECT_EQ(hero->bag[1], second);
    EXPECT_EQ(hero->bag[2], 0);
    EXPECT_EVERY_ITEM_ONCE();
    // No endless coin is held, so the taking reports 0.
    EXPECT_EQ(act_take_hero_item(endless_coin), 0);
}

// mixing_item is cleared because it holds a record of the taken type, even though the freed record
// is the first tail and not the one laid there.
TEST_F(ItemActions, TakingAnItemTypeLyingOnTheMixingPlaceEmptiesItEvenWhenAnotherIsFreed) {
    const u16 first = new_item(category_special, hare_tail);
    const u16 laid = new_item(category_special, hare_tail);
    hero->bag[0] = first;
    hero->bag[1] = laid;
    mixing_item = laid;
    EXPECT_EQ(act_take_hero_item(hare_tail), 1);
    EXPECT_EQ(mixing_item, 0);
    EXPECT_TRUE(item_is_free(&items[first]));
    EXPECT_EQ(hero->bag[0], laid);
    // Another type on the mixing place stays.
    mixing_item = laid;
    // A scroll is taken while a tail lies on the mixing place.
    hero->bag[1] = new_item(category_special, sorcerer_scroll);
    EXPECT_EQ(act_take_hero_item(sorcerer_scroll), 1);
    EXPECT_EQ(mixing_item, laid);
}

// act_open_trade copies both bags into exchange rows. A taken item must leave those rows too, so
// where_is_item finds no reference, and the rows close up: the scroll moves to bag row 0 and the
// sword to partner goods row 0.
TEST_F(ItemActions, AnItemTakenWhileTheExchangeScreenCopiesTheBagLeavesItsRowsToo) {
    speaker = stranger(0);
    const u16 tail = new_item(category_special, hare_tail);
    const u16 scroll = new_item(category_special, sorcerer_scroll);
    hero->bag[0] = tail;
    hero->bag[1] = scroll;
    speaker->bag[0] = new_item(category_special, hare_tail);
    speaker->bag[1] = new_item(category_melee, sword);
    const u16 speakers_tail = speaker->bag[0];
    act_open_trade(0);
    ASSERT_EQ(panel_mode, panel_exchange);
    EXPECT_EQ(act_take_hero_item(hare_tail), 1);
    EXPECT_EQ(where_is_item(tail), "");
    EXPECT_EQ(exchange_lists[list_bag][0], scroll);
    EXPECT_EQ(act_take_speaker_item(hare_tail), 1);
    EXPECT_EQ(where_is_item(speakers_tail), "");
    EXPECT_EQ(items[exchange_lists[list_partner_goods][0]].type, sword);
    EXPECT_EVERY_ITEM_ONCE();
}

// The speaker's taking matches the category as well as the type number: the melee item numbered
// like a hare tail stays and the special one is freed. A second call finds nothing, and a null
// speaker returns 0.
TEST_F(ItemActions, TakingTheSpeakersItemTakesOnlyASpecialItemOfThatType) {
    speaker = stranger(1);
    const u16 knife = new_item(category_melee, hare_tail);  // a weapon of that type number
    const u16 tail = new_item(category_special, hare_tail);
    speaker->bag[0] = knife;
    speaker->bag[1] = tail;
    EXPECT_EQ(act_take_speaker_item(hare_tail), 1);
    EXPECT_TRUE(item_is_free(&items[tail]));
    EXPECT_EQ(speaker->bag[0], knife);
    EXPECT_EQ(speaker->bag[1], 0);
    EXPECT_EQ(act_take_speaker_item(hare_tail), 0);
    EXPECT_EVERY_ITEM_ONCE();
    speaker = nullptr;
    EXPECT_EQ(act_take_speaker_item(hare_tail), 0);
}

// ---------------------------------------------------------------- the speaker's gear

TEST_F(ItemActions, TheSpeakerDropsItsGearOnItsCell) {
    // The equipped items go onto the speaker's cell in slot order, main hand before body armour,
    // while the bag is left alone.
    speaker = stranger(0);
    const u16 blade = new_item(category_melee, sword), mail = new_item(category_body_armour, 120);
    speaker->equipment[slot_main_hand] = blade;
    speaker->equipment[slot_body_armour] = mail;
    speaker->bag[0] = new_item(category_special, sorcerer_scroll);
    EXPECT_EQ(act_speaker_drops_gear(0), 1);
    const ground_pile* pile = pile_under(speaker);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(u16{pile->items[0]}, blade);
    EXPECT_EQ(u16{pile->items[1]}, mail);
    for (const u16 slot : speaker->equipment) EXPECT_EQ(slot, 0);
    EXPECT_NE(speaker->bag[0], 0);  // the bag stays
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(ItemActions, GearThatFindsNoRoomOnTheCellStaysOnTheSpeaker) {
    speaker = stranger(0);
    // The pile is one slot short of full, so only the blade fits, in the last slot. The mail stays
    // equipped and the action still returns 1.
    for (i32 k = 0; k < pile_item_slots - 1; ++k) drop_item(speaker->row, speaker->col, new_item(category_melee, 101));
    const u16 blade = new_item(category_melee, sword), mail = new_item(category_body_armour, 120);
    speaker->equipment[slot_main_hand] = blade;
    speaker->equipment[slot_body_armour] = mail;
    EXPECT_EQ(act_speaker_drops_gear(0), 1);
    EXPECT_EQ(u16{pile_under(speaker)->items[pile_item_slots - 1]}, blade);
    EXPECT_EQ(speaker->equipment[slot_main_hand], 0);
    EXPECT_EQ(speaker->equipment[slot_body_armour], mail);
    EXPECT_EVERY_ITEM_ONCE();
}

TEST_F(ItemActions, ASpeakerOfAnotherLocationDropsNothingHere) {
    speaker = stranger(0);
    // With the band's group placed elsewhere, nothing is dropped and the equipment is kept, yet
    // the result is 1. Only a null speaker returns 0.
    groups[band_group].location_id = here + 1;
    speaker->equipment[slot_main_hand] = new_item(category_melee, sword);
    EXPECT_EQ(act_speaker_drops_gear(0), 1);
    EXPECT_EQ(pile_under(speaker), nullptr);
    EXPECT_NE(speaker->equipment[slot_main_hand], 0);
    speaker = nullptr;
    EXPECT_EQ(act_speaker_drops_gear(0), 0);
}

}  // namespace

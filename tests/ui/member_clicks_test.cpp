// A held item put down on every target, the portraits and the right button.
// Whatever is clicked, every item stays named exactly once and the selection
// holds only live members.
#include <gtest/gtest.h>

#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "script/interpreter.h"
#include "shell/input.h"
#include "support/harness/clicks_fixture.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/hit_test.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/locations.h"

namespace {

using clicks_fixture::ground_x;
using clicks_fixture::ground_y;
using clicks_fixture::sword_type;
using panel_fixture::member;
using panel_fixture::select_members;

// ---------------------------------------------------------------- a held item put down

class HeldItemClick : public clicks_fixture::clicks {
protected:
    void SetUp() override {
        clicks::SetUp();
        bag_strip_unit = unit_id_of(hero);
        sword = test_support::new_item(category_melee, sword_type);
        hero->bag[0] = test_support::new_item(category_potion, 85);
        hero->bag[1] = sword;
        inventory_lift_item(hero, source_bag, sword);
        ASSERT_EQ(cursor_mode, cursor_item_held);
    }
    void TearDown() override {
        EXPECT_EQ(clicks_fixture::times_named(sword), 1) << "the sword is named once";
        clicks::TearDown();
    }
    // Clicks where the held icon's centre lies on (x, y).
    void drop_at(i32 x, i32 y) { click_at(x - icon_half_width(), y - icon_half_height()); }
    u16 sword = 0;
};

TEST_F(HeldItemClick, OnTheGroundItLandsAtTheFeetOfItsOwner) {
    drop_at(ground_x, ground_y);
    EXPECT_EQ(cursor_mode, cursor_plain);
    const ground_pile* pile = ground_pile_at(hero->row, hero->col);
    ASSERT_NE(pile, nullptr);
    const u16 first = pile->items[0];  // the record is packed: read whole
    EXPECT_EQ(first, sword);
}

TEST_F(HeldItemClick, APlotItemComesBackFromTheGround) {
    cancel_drag(1);
    items[sword].type = static_cast<u8>(clicks_fixture::plot_item_type());
    inventory_lift_item(hero, source_bag, sword);
    drop_at(ground_x, ground_y);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], sword) << "back at the front of the bag";
    EXPECT_EQ(ground_pile_at(hero->row, hero->col), nullptr);
}

// A drop the ground refuses returns the item; when its place has been taken
// meanwhile it stays on the pointer rather than being lost.
TEST_F(HeldItemClick, ARefusedDropNeverLosesTheItem) {
    current_location = -1;  // no ground to drop on
    for (i32 k = 0; k < bag_size; ++k) hero->bag[k] = test_support::new_item(category_potion, 85);
    drop_at(ground_x, ground_y);
    EXPECT_EQ(cursor_mode, cursor_item_held);
    bag_remove(hero, hero->bag[41]);
    current_location = 1;
    cancel_drag(1);
    EXPECT_EQ(cursor_mode, cursor_plain);
}

// Over a doll item the doll takes the held item even where its icon reaches
// over the map: a shield goes into the off hand, not onto the ground.
TEST_F(HeldItemClick, OverADollItemItIsEquippedWhereverTheIconReaches) {
    cancel_drag(1);
    const u16 shield = test_support::new_item(category_shield, 124);
    hero->bag[2] = shield;
    inventory_lift_item(hero, source_bag, shield);
    hovered_doll_slot = hit_first_equipment + i32{slot_helmet};
    const i32 x = 140 + 10 - icon_half_width();  // the icon's centre over the map
    ASSERT_LE(x, 133) << "the pointer on the doll";
    click_at(x, 400);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->equipment[slot_off_hand], shield);
    EXPECT_EQ(ground_pile_at(hero->row, hero->col), nullptr);
}

TEST_F(HeldItemClick, OnAnotherMembersPortraitItGoesIntoItsBag) {
    drop_at(60, 100);  // portrait 1
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(member(1)->bag[0], sword);
}

TEST_F(HeldItemClick, AFallenMemberRefusesItAtThePortrait) {
    member(1)->kind |= kind_removed;
    drop_at(60, 100);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(member(1)->bag[0], 0);
    EXPECT_EQ(hero->bag[0], sword);
}

TEST_F(HeldItemClick, ATradersGoodsCannotBeGivenAtAPortrait) {
    cancel_drag(1);
    bag_remove(hero, sword);
    panel_mode = panel_exchange;
    speaker = stranger(100, 50, 20);
    exchange_lists[2][0] = sword;
    inventory_lift_item(speaker, source_exchange + 2, sword);
    ASSERT_EQ(cursor_mode, cursor_item_held);
    drop_at(60, 100);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(member(1)->bag[0], 0);
    EXPECT_EQ(exchange_lists[2][0], sword);
}

TEST_F(HeldItemClick, OnABagStripSlotItGoesIntoTheStripsBag) {
    bag_strip_unit = unit_id_of(member(2));
    member(2)->bag[0] = test_support::new_item(category_potion, 85);
    // The entry is the one under the pointer, left of the icon's centre.
    click_at(169 + 69 + 5, 650);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(member(2)->bag[1], sword);
}

// A slot names the entry the strip shows there: the scroll counts.
TEST_F(HeldItemClick, OnAScrolledStripTheSlotIsTheEntryShownThere) {
    bag_strip_unit = unit_id_of(member(2));
    for (const i32 scroll : {0, 4, 8}) {
        SCOPED_TRACE(scroll);
        if (cursor_mode != cursor_item_held) inventory_lift_item(member(2), source_bag, sword);
        for (u16& entry : member(2)->bag) entry = 0;
        for (i32 k = 0; k < 10; ++k) member(2)->bag[k] = test_support::new_item(category_potion, 85);
        bag_scroll = scroll;
        click_at(169 + 2 * 69 + 5, 650);  // the third slot shown
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EQ(member(2)->bag[scroll + 2], sword);
    }
}

TEST_F(HeldItemClick, WhateverTargetRefusesItTheReleaseReturnsIt) {
    struct target_case {
        const char* what;
        i32 panel;
        i32 x, y;
    };
    const target_case cases[] = {
        {"a doll half", panel_map, 100, 400},
        {"the current unit's own portrait", panel_map, 60, 40},
        {"an exchange row", panel_exchange, 400, 450},
        {"the side panel between controls", panel_map, 20, 290},
        {"the mixing place", panel_character, 250, 550},
    };
    for (const target_case& c : cases) {
        SCOPED_TRACE(c.what);
        panel_mode = c.panel;
        if (cursor_mode != cursor_item_held) inventory_lift_item(hero, source_bag, sword);
        release_at(c.x - icon_half_width(), c.y - icon_half_height());
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EQ(clicks_fixture::times_named(sword), 1);
    }
}

TEST_F(HeldItemClick, TheRightButtonPutsItBack) {
    mouse_x = ground_x;
    mouse_y = ground_y;
    hover_code = static_cast<u32>(screen_hit_test());
    do_right_click();
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], sword);
}

// With the strip's unit gone from the sheet, a slot names no bag: the item
// stays on the pointer until the release returns it.
TEST_F(HeldItemClick, ASlotOfAStripWithoutAUnitTakesNothing) {
    panel_mode = panel_character;
    bag_strip_unit = 0;
    drop_at(300, 660);
    EXPECT_EQ(cursor_mode, cursor_item_held);
    cancel_drag(1);
    EXPECT_EQ(hero->bag[0], sword);
}

// ---------------------------------------------------------------- portraits

class PortraitClick : public clicks_fixture::clicks {};

TEST_F(PortraitClick, AMemberIsSelectedAloneOrWithShiftAddedAndTakenOut) {
    click_at(60, 100);
    EXPECT_EQ(selection[0], member(1));
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, member(1));
    shift_held = 1;
    click_at(100, 100);
    EXPECT_EQ(selection[0], member(1));
    EXPECT_EQ(selection[1], member(2));
    click_at(60, 100);
    EXPECT_EQ(selection[0], member(2));
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, member(1)) << "the member clicked becomes current even when it leaves";
}

TEST_F(PortraitClick, OnTheSheetOrTheExchangeScreenItIsAlwaysAlone) {
    shift_held = 1;
    for (i32 panel : {panel_character, panel_exchange}) {
        select_members({0, 1});
        panel_mode = panel;
        click_at(100, 100);
        EXPECT_EQ(selection[0], member(2)) << panel;
        EXPECT_EQ(selection[1], nullptr) << panel;
        EXPECT_EQ(current_unit, member(2)) << panel;
    }
}

TEST_F(PortraitClick, WithCtrlTheHeroGoesToTalkOnTheMapOnly) {
    ctrl_held = 1;
    click_at(60, 100);
    expect_talk_order(member(1));
    EXPECT_EQ(selection[0], hero);
    reset_orders();
    panel_mode = panel_character;
    click_at(60, 100);
    EXPECT_EQ(hero->mode, 0);
    EXPECT_EQ(selection[0], member(1));
}

TEST_F(PortraitClick, AFallenMemberCannotBeSelected) {
    member(1)->action = action_dying;
    click_at(60, 100);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(current_unit, hero);
}

// Place targeting holds no item; a portrait click then only ends it, and
// never gives away an item index left from an earlier drag.
TEST_F(PortraitClick, PlaceTargetingOnlyEnds) {
    held_item = test_support::new_item(category_melee, sword_type);
    hero->equipment[0] = static_cast<u16>(held_item);
    cursor_mode = cursor_place_target;
    click_at(60, 100);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(member(1)->bag[0], 0);
    EXPECT_EQ(clicks_fixture::times_named(static_cast<u16>(held_item)), 1);
}

// ---------------------------------------------------------------- the right button

class RightClick : public clicks_fixture::clicks {};

TEST_F(RightClick, OnTheGroundTheHeroIsSelectedAloneEvenWhileItCannotClick) {
    select_members({1, 2});
    hero->action = action_dying;
    current_unit = member(2);
    right_click_at(ground_x, ground_y);
    EXPECT_EQ(selection[0], hero);
    EXPECT_EQ(selection[1], nullptr);
    EXPECT_EQ(current_unit, hero);
}

TEST_F(RightClick, PlaceTargetingEnds) {
    cursor_mode = cursor_place_target;
    right_click_at(ground_x, ground_y);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(selection[0], hero);
}

TEST_F(RightClick, AnEmptyEntryABraceletAndTheLaidItemAreLeftAlone) {
    bag_strip_unit = unit_id_of(hero);
    const u16 bracelet = test_support::new_item(category_bracelet, 4);
    const u16 laid = test_support::new_item(category_melee, sword_type);
    hero->bag[0] = bracelet;
    hero->bag[1] = laid;
    mixing_item = laid;
    for (i32 x : {200, 270, 400}) {  // the bracelet, the laid sword, an empty entry
        right_click_at(x, 660);
        EXPECT_EQ(cursor_mode, cursor_plain) << x;
        EXPECT_EQ(hero->bag[0], bracelet) << x;
        EXPECT_EQ(hero->bag[1], laid) << x;
        EXPECT_EQ(hero->equipment[0], 0) << x;
    }
}

// An arrow stack in the strip becomes the ammunition of a unit with a bow,
// taken from the entry shown under the pointer.
TEST_F(RightClick, AnArrowStackShownInTheStripIsPutInUse) {
    constexpr i32 bow = 115, arrows = 202;
    hero->equipment[slot_ranged] = test_support::new_item(category_ranged, bow);
    for (const i32 scroll : {0, 4}) {
        SCOPED_TRACE(scroll);
        bag_strip_unit = bag_strip_saved = unit_id_of(hero);
        hero->ammo = 0;
        for (u16& entry : hero->bag) entry = 0;
        for (i32 k = 0; k < 8; ++k) hero->bag[k] = test_support::new_item(category_potion, 85);
        const u16 stack = test_support::new_ammunition(arrows, 20);
        hero->bag[scroll + 2] = stack;
        bag_scroll = scroll;
        right_click_at(169 + 2 * 69 + 5, 660);  // the third slot shown
        EXPECT_EQ(cursor_mode, cursor_plain);
        EXPECT_EQ(hero->ammo, stack);
        EXPECT_EQ(clicks_fixture::times_named(stack), 1);
    }
}

TEST_F(RightClick, AWeaponInTheStripIsLiftedToBeEquippedAndNeverLost) {
    bag_strip_unit = unit_id_of(hero);
    const u16 sword = test_support::new_item(category_melee, sword_type);
    hero->bag[3] = test_support::new_item(category_potion, 85);
    hero->bag[0] = test_support::new_item(category_potion, 85);
    hero->bag[1] = test_support::new_item(category_potion, 85);
    hero->bag[2] = sword;
    right_click_at(169 + 2 * 69, 660);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(clicks_fixture::times_named(sword), 1);
}

}  // namespace

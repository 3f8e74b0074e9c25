// Clicks on the panels: the character sheet's raises, options and balance,
// the world map's marker and travel, the journal's scrolling, the exchange
// screen's buttons and the action bar.
#include <gtest/gtest.h>

#include "data/sprite_cache.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "support/harness/clicks_fixture.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/hit_test.h"
#include "ui/panels.h"
#include "ui/toggles.h"
#include "ui/info_panel.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

using panel_fixture::member;

// Every sheet test starts on the character panel with `member(1)` as the current unit, after the
// shared click fixture has set up the screen.
class SheetClick : public clicks_fixture::clicks {
protected:
    void SetUp() override {
        clicks::SetUp();
        panel_mode = panel_character;
        current_unit = member(1);
    }
};

TEST_F(SheetClick, RaisesSpendFreePointsOnTheBaseValuesOnly) {
    unit* u = current_unit;
    u->free_points = 3;
    const u8 strength = u->base_attributes[attr_strength];
    const u8 effective = u->attributes[attr_strength];
    // Attribute rows begin at y 81 and are 20 apart, and the +5 lands inside the strength row at
    // the raise column x 940. Free points go from 3 to 1, so this raise costs 2, and the second
    // click is expected to change nothing because 1 point is left.
    click_at(940, 81 + 20 * attr_strength + 5);
    EXPECT_EQ(u->base_attributes[attr_strength], strength + 1);
    // Only the base value rises; the effective attribute the unit fights with keeps its old
    // number.
    EXPECT_EQ(u->attributes[attr_strength], effective);
    EXPECT_EQ(u->free_points, 1);
    click_at(940, 81 + 20 * attr_strength + 5);
    EXPECT_EQ(u->base_attributes[attr_strength], strength + 1) << "one point is not enough";

    const i32 sword_skill = 3;
    const u8 before = u->skills[sword_skill];
    // Without this precondition the skill clicks below could pass without testing a raise.
    ASSERT_EQ(skill_can_raise(u, sword_skill), 1);
    // Skill rows begin at y 231, 20 apart; this raise costs the last point, 1 to 0.
    click_at(940, 231 + 20 * sword_skill + 5);
    EXPECT_EQ(u->skills[sword_skill], before + 1);
    EXPECT_EQ(u->free_points, 0);
    click_at(940, 231 + 20 * sword_skill + 5);
    EXPECT_EQ(u->skills[sword_skill], before + 1);
}

TEST_F(SheetClick, TheOptionWordsSetTheirFlags) {
    struct option_case {
        i32 x, y;
        i32 flags_before, flags_after;
    };
    // All four option flags together, so the clearing cases show that only their own flag goes.
    const i32 all = unit_flag_keep_weapon | unit_flag_defend_leader | unit_flag_balm_below_50 | unit_flag_balm_below_75;
    // At x 330 and 460 the first two rows set and clear one flag each. On the third row, x 330
    // clears both balm flags but keeps the unrelated weapons flag, while x 430 and x 510 each swap
    // one balm threshold for the other.
    const option_case cases[] = {
        {330, 390, 0, unit_flag_keep_weapon},
        {460, 390, all, all & ~unit_flag_keep_weapon},
        {330, 410, 0, unit_flag_defend_leader},
        {460, 410, all, all & ~unit_flag_defend_leader},
        {330, 430, unit_flag_balm_below_50 | unit_flag_balm_below_75 | unit_flag_weapons_drawn,
         unit_flag_weapons_drawn},
        {430, 430, unit_flag_balm_below_75, unit_flag_balm_below_50},
        {510, 430, unit_flag_balm_below_50, unit_flag_balm_below_75},
    };
    for (const option_case& c : cases) {
        current_unit->flags = static_cast<u8>(c.flags_before);
        click_at(c.x, c.y);
        EXPECT_EQ(current_unit->flags, c.flags_after) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(SheetClick, TheBalanceFollowsThePointerAndStaysInItsBits) {
    // The high five bits are set so each case can show that only the low three bits change.
    current_unit->balance = 0xF8 | 3;
    // The cases fit 20-pixel steps from x 395, capped at 7: 414 still gives 0, 415 gives (415 -
    // 395) / 20 = 1, 535 gives 7, and 552 stays at 7.
    const std::pair<i32, i32> cases[] = {{395, 0}, {414, 0}, {415, 1}, {535, 7}, {552, 7}};
    for (const auto& [x, value] : cases) {
        click_at(x, 370);
        EXPECT_EQ(current_unit->balance, 0xF8 | value) << x;
    }
    // A held icon's centre on the slider with the pointer left of it.
    held_item = test_support::new_item(category_melee, 101);
    // The item is put in the hero's bag and lifted from there, so the pointer holds it the way a
    // real pick-up does.
    hero->bag[0] = static_cast<u16>(held_item);
    inventory_lift_item(hero, source_bag, static_cast<u16>(held_item));
    // The last case left 7 in the bits, so reading 0 shows that this release changed the value at
    // the icon's centre, x 396.
    release_at(396 - icon_half_width(), 370 - icon_half_height());
    EXPECT_EQ(current_unit->balance, 0xF8);
}

class WorldMapClick : public clicks_fixture::clicks {
protected:
    // The party stands at (500, 300) outside any location (-1), with no travel under way, an empty
    // queue and no picture open. TearDown puts location 1 back and empties the queue.
    void SetUp() override {
        clicks::SetUp();
        panel_mode = panel_world_map;
        current_location = -1;
        party_map_x = 500.0f;
        party_map_y = 300.0f;
        travel_steps_left = 0;
        sprite_queue_length = 0;
        ship_location = 0;
        picture_shown = 0;
    }
    void TearDown() override {
        current_location = 1;
        sprite_queue_length = 0;
        clicks::TearDown();
    }
};

TEST_F(WorldMapClick, TheMarkerEntersTheLocationUnderThePointer) {
    hovered_location = 12;
    click_at(502, 303);
    // Entry is queued as the negated location number: location 12 under a click near the marker
    // gives -12.
    EXPECT_EQ(sprite_queue_length, -12);
}

TEST_F(WorldMapClick, NoEntryFromInsideALocationOrOverAPicture) {
    hovered_location = 12;
    picture_shown = 1;
    click_at(500, 300);
    EXPECT_EQ(sprite_queue_length, 0);
    // Each blocker is checked on its own: first the open picture, then standing inside location 5.
    picture_shown = 0;
    current_location = 5;
    click_at(500, 300);
    EXPECT_EQ(sprite_queue_length, 0);
}

TEST_F(WorldMapClick, ATravelTargetStartsTheMarkerMoving) {
    click_at(600, 350);
    EXPECT_EQ(travel_target_x, 600);
    EXPECT_EQ(travel_target_y, 350);
    EXPECT_EQ(travel_steps_left, 180);  // 100 pixels on the longer axis, 1.8 frames each
    // Each axis steps by its distance over the step count, x 100/180 and y 50/180, so both axes
    // arrive on the same frame.
    EXPECT_FLOAT_EQ(travel_step_x, 100.0f / 180.0f);
    EXPECT_FLOAT_EQ(travel_step_y, 50.0f / 180.0f);
}

class JournalClick : public clicks_fixture::clicks {
protected:
    void SetUp() override {
        clicks::SetUp();
        panel_mode = panel_journal;
        journal_scroll = 0;
        journal_count = 3;
    }
};

TEST_F(JournalClick, ScrollsWithinTheEntries) {
    // x 200 scrolls back and stays at 0 at the top. x 500 scrolls forward and stops at 2, the last
    // of three entries, and the panel stays open throughout.
    click_at(200, 10);
    EXPECT_EQ(journal_scroll, 0);
    for (i32 expected : {1, 2, 2}) {
        click_at(500, 10);
        EXPECT_EQ(journal_scroll, expected);
    }
    click_at(200, 10);
    EXPECT_EQ(journal_scroll, 1);
    EXPECT_EQ(panel_mode, panel_journal);
}

class ExchangeClick : public clicks_fixture::clicks {
protected:
    void SetUp() override {
        clicks::SetUp();
        panel_mode = panel_exchange;
    }
};

TEST_F(ExchangeClick, LeavingWithAnItemHeldOnlyReturnsIt) {
    const u16 sword = test_support::new_item(category_melee, 101);
    exchange_lists[list_partner_goods][0] = sword;
    inventory_lift_item(nullptr, source_partner_goods, sword);
    // The click is offset by half the icon so that the held icon's centre sits on the leave button
    // at (650, 340).
    click_at(650 - icon_half_width(), 340 - icon_half_height());
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(exchange_lists[list_partner_goods][0], sword);
    EXPECT_EQ(panel_mode, panel_exchange);
}

TEST_F(ExchangeClick, LeavingWithAFreePointerClosesTheScreen) {
    // Pressed flags are set beforehand so the test can see closing clear them.
    ui_pressed_flags = 0x5;
    click_at(650, 340);
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(ui_pressed_flags, 0u);
}

TEST_F(ExchangeClick, ADealRecomputesEveryMembersSpeed) {
    speaker = stranger(100, 50, 20);
    // A bonus of 9 is planted so that a recompute after the deal at (550, 340) shows.
    for (i32 k = 0; k < 3; ++k) member(k)->speed_bonus = 9;
    click_at(550, 340);
    for (i32 k = 0; k < 3; ++k) EXPECT_EQ(member(k)->speed_bonus, unit_speed_bonus(member(k))) << k;
}

class ActionBarClick : public clicks_fixture::clicks {};

TEST_F(ActionBarClick, TheBagAndWeaponButtonsReachTheirOrders) {
    // The first click on (100, 650) opens the hero's bag strip and the second closes it (0); (20,
    // 690) draws the weapons.
    click_at(100, 650);
    EXPECT_EQ(bag_strip_unit, unit_id_of(hero));
    click_at(100, 650);
    EXPECT_EQ(bag_strip_unit, 0);
    click_at(20, 690);
    EXPECT_TRUE(hero->flags & unit_flag_weapons_drawn);
}

}  // namespace

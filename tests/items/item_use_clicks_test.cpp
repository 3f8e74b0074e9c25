// A potion used through the clicks a player makes: dropped on the current
// unit's own portrait, right-clicked in the bag strip, and poured onto a
// potion laid on the mixing place. Each redraws the portrait and the strip,
// and leaves every item named exactly once.
#include <gtest/gtest.h>

#include "gfx/draw_requests.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/input.h"
#include "support/harness/clicks_fixture.h"
#include "support/item_references.h"
#include "support/unit_records.h"
#include "ui/bag_strip.h"
#include "ui/hit_test.h"
#include "ui/item_press.h"
#include "ui/panels.h"
#include "units/units.h"

namespace {

constexpr i32 portrait_background = 272, strip_slot = 17;
constexpr i32 own_portrait_x = 60, own_portrait_y = 40;
constexpr i32 mixing_place_x = 250, mixing_place_y = 550;
constexpr i32 strip_y = 660;
constexpr i32 strip_x(i32 slot) { return bag_strip_first_slot_x + 1 + bag_strip_slot_pitch * slot; }

class PotionClicks : public clicks_fixture::clicks {
protected:
    void SetUp() override {
        clicks::SetUp();
        bag_strip_unit = unit_id_of(hero);
        hero->health = 800;
    }
    void TearDown() override {
        EXPECT_EQ(test_support::item_reference_faults(), "");
        clicks::TearDown();
    }
    static u16 balm_in_bag(float potency) {
        const u16 balm = test_support::new_item(category_potion, type_healing_balm, potency);
        bag_insert(hero, balm, -1);
        return balm;
    }
    // The left button goes down over (x, y): an item there is lifted.
    static void press_at(i32 x, i32 y) {
        mouse_x = x;
        mouse_y = y;
        hover_code = static_cast<u32>(screen_hit_test());
        inventory_mouse_down();
    }
    // A click that puts the held icon's centre on (x, y).
    static void drop_at(i32 x, i32 y) { click_at(x - icon_half_width(), y - icon_half_height()); }
    static void expect_portrait_and_strip_drawn() {
        EXPECT_FALSE(panel_fixture::overlays_of(portrait_background).empty()) << "the portrait";
        EXPECT_FALSE(panel_fixture::overlays_of(strip_slot).empty()) << "the strip";
    }
};

TEST_F(PotionClicks, DroppedOnTheOwnPortraitItIsDrunkAndTheFlaskGoesBack) {
    const u16 spare = balm_in_bag(1.0f);
    const u16 balm = balm_in_bag(3.0f);
    press_at(strip_x(1), strip_y);
    ASSERT_EQ(held_item, balm);
    empty_draw_lists();
    drop_at(own_portrait_x, own_portrait_y);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(+hero->health, 1280);
    EXPECT_EQ(items[balm].type, type_empty_jar);
    EXPECT_EQ(+hero->bag[0], balm) << "the empty flask goes back to the front of the bag";
    EXPECT_EQ(+hero->bag[1], spare);
    expect_portrait_and_strip_drawn();
}

TEST_F(PotionClicks, RightClickedInTheStripItIsDrunkWhereItLies) {
    const u16 spare = balm_in_bag(1.0f);
    const u16 balm = balm_in_bag(3.0f);
    empty_draw_lists();
    right_click_at(strip_x(1), strip_y);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(+hero->health, 1280);
    EXPECT_EQ(items[balm].type, type_empty_jar);
    EXPECT_EQ(+hero->bag[0], spare);
    EXPECT_EQ(+hero->bag[1], balm);
    EXPECT_FLOAT_EQ(item_potency(&items[spare]), 1.0f);
    expect_portrait_and_strip_drawn();
}

TEST_F(PotionClicks, PouredOnTheMixingPlaceItIsMixedIntoTheLaidPotion) {
    panel_mode = panel_character;
    const u16 laid = balm_in_bag(4.0f);
    const u16 poured = balm_in_bag(5.0f);
    press_at(strip_x(0), strip_y);
    drop_at(mixing_place_x, mixing_place_y);
    ASSERT_EQ(mixing_item, laid);
    ASSERT_EQ(cursor_mode, cursor_plain);

    press_at(strip_x(0), strip_y);  // the laid balm is not shown: the strip starts with the other
    ASSERT_EQ(held_item, poured);
    empty_draw_lists();
    drop_at(mixing_place_x, mixing_place_y);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(mixing_item, laid);
    EXPECT_FLOAT_EQ(item_potency(&items[laid]), 9.0f);
    EXPECT_EQ(items[poured].type, type_empty_jar);
    EXPECT_EQ(+hero->bag[0], poured);
    EXPECT_EQ(+hero->bag[1], laid) << "the laid potion stays last";
    EXPECT_EQ(+hero->health, 800) << "nobody drank";
    expect_portrait_and_strip_drawn();
}

}  // namespace

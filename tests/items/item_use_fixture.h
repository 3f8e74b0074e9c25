#pragma once
// Where the potion and special item tests start: the inventory state of a
// party on a location (the hero current, nothing held or laid), sounds
// recorded, no glow, a free status line; and the moves that bring an item to
// the mixing place.
#include <gtest/gtest.h>

#include <vector>

#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "support/inventory_state.h"
#include "support/item_references.h"
#include "support/played_sounds.h"
#include "support/unit_records.h"
#include "ui/status_line.h"
#include "units/units.h"

#define EXPECT_EVERY_ITEM_ONCE() EXPECT_EQ(test_support::item_reference_faults(), "")

class item_use_test : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_inventory_state();
        test_support::open_recorded_sounds({sound_potion, sound_special_item});
        h = hero;
        pile_glow = 0;
        status_timer = status_priority = 0;
    }
    void TearDown() override { test_support::close_recorded_sounds(); }

    // A new item in the hero's bag, behind the items already there.
    baseobject* in_bag(i8 category, i32 type, float condition = 10.0f) {
        const u16 index = test_support::new_item(category, type, condition);
        bag_insert(h, index, -1);
        return &items[index];
    }
    // The item, carried by the hero, is laid on the mixing place.
    static void lay(u16 item) { mixing_item = item; }
    // The hero lifts the item from its bag and clicks the mixing place.
    void click_mixing_place_with(baseobject* held) {
        lift(held);
        ASSERT_EQ(cursor_mode, cursor_item_held);
        mixing_place_click();
    }
    void lift(baseobject* item) { inventory_lift_item(h, source_bag, item_index(item)); }
    // Fills the hero's bag up to its last entry.
    void fill_bag() {
        while (bag_used_count(h) < bag_size) bag_insert(h, test_support::new_item(category_special, 33), -1);
    }
    unit* h = nullptr;
};

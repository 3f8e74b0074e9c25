#pragma once
// The game screen of the panel fixture with a party standing on an empty
// location, for the click and cursor tests: the hero and two members on
// free cells, the hero alone selected and current, the view at map (0, 0)
// so a screen point is its own map pixel, nothing hovered or held. Every
// test ends with the checks that clicks must never break.
#include "base/types.h"
#include "support/harness/panel_fixture.h"

struct unit;

namespace clicks_fixture {

// A point of the ground on the map area, and a kind of sword with a price.
constexpr i32 ground_x = 600, ground_y = 300;
constexpr i32 sword_type = 101;

struct cell {
    i32 row, col;
};
// The cell under screen point (x, y).
cell cell_at_screen(i32 x, i32 y);
// How many places name the item: the pointer, every unit's entries, the
// location's piles and the exchange rows.
i32 times_named(u16 item);
// A kind of item whose price is 0: a plot item.
i32 plot_item_type();

class clicks : public panel_fixture::game_screen {
protected:
    void SetUp() override;
    void TearDown() override;
    // A left click at (x, y) as the window procedure carries it out: the hit
    // test, the click; `release_at` also returns an item the click left on
    // the pointer.
    static void click_at(i32 x, i32 y);
    static void release_at(i32 x, i32 y);
    static void right_click_at(i32 x, i32 y);
    // A human of group 5 at units[index] on (row, col), without a person number.
    static unit* stranger(i32 index, i32 row, i32 col);
    // Every member without an order or drawn weapons, the party at peace, nothing hovered.
    static void reset_orders();
    static void expect_talk_order(const unit* partner);
    // Half the size of the held item's icon: the hit point's shift.
    static i32 icon_half_width();
    static i32 icon_half_height();
};

}  // namespace clicks_fixture

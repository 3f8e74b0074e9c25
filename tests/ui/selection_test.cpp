// The selection of up to seven members, the current unit, and the bag strip
// and exchange row that follow the current unit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/draw_requests.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "script/interpreter.h"
#include "shell/input.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"

namespace {

using panel_fixture::member;
using panel_fixture::select_members;

// The selection as member numbers (0 = the hero), up to the first empty entry.
std::vector<i32> selected_members() {
    std::vector<i32> out;
    for (unit* entry : selection) {
        if (entry == nullptr) break;
        // Subtracting member(0) turns each pointer into a member number. That only works while the
        // party lies in one unbroken run of units, as make_party lays it out.
        out.push_back(static_cast<i32>(entry - member(0)));
    }
    return out;
}

class Selection : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        // The party is seven members starting at units[10], so &units[10 + k] is member k, as the
        // add cases below use it. The hero starts as the only selected unit.
        panel_fixture::make_party(10, 7);
        selection[0] = hero;
    }
};

TEST_F(Selection, AddingKeepsGroupOrderAndRefusesWhatCannotJoin) {
    // Giving units[40] group 3 sets up the stranger case below, which select_unit must refuse.
    units[40].group_index = 3;  // a stranger
    struct add_case {
        const char* what;
        std::initializer_list<i32> before;
        unit* added;
        std::vector<i32> after;
    };
    // Each case rebuilds the selection, adds one unit in add mode (1, 0) and expects the list in
    // member order. For example, adding member 3 to {1, 5} lands it between them as {1, 3, 5}, not
    // at the end.
    const add_case cases[] = {
        {"the hero joins two others and goes first", {2, 4}, &units[10], {0, 2, 4}},
        {"a later member goes last", {0, 2}, &units[15], {0, 2, 5}},
        {"a member between two", {1, 5}, &units[13], {1, 3, 5}},
        {"one already selected is not taken twice", {0, 2}, &units[12], {0, 2}},
        {"a stranger is not taken", {0}, &units[40], {0}},
        {"no unit at all", {0}, nullptr, {0}},
    };
    for (const add_case& c : cases) {
        select_members(c.before);
        select_unit(c.added, 1, 0);
        EXPECT_EQ(selected_members(), c.after) << c.what;
    }
}

TEST_F(Selection, AnEighthMemberIsRefusedAndTheSevenStay) {
    // An eighth member makes member 7 a real party member, so only the full selection of seven can
    // be the reason it is refused.
    panel_fixture::make_party(10, 8);
    select_members({0, 1, 2, 3, 4, 5, 6});
    select_unit(member(7), 1, 0);
    EXPECT_EQ(selected_members(), (std::vector<i32>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(is_selected(member(7)));
}

TEST_F(Selection, ADeadOrRemovedMemberCannotBeSelected) {
    member(3)->kind = kind_removed;
    select_members({0});
    // Both the alone mode (0, 1) and the add mode (1, 0) must refuse a removed member, which
    // leaves the hero alone.
    select_unit(member(3), 0, 1);
    select_unit(member(3), 1, 0);
    EXPECT_EQ(selected_members(), (std::vector<i32>{0}));
}

TEST_F(Selection, SelectingAloneReplacesTheSelectionAndRebuildsTheBar) {
    select_members({0, 2, 4});
    // Member 5's stance differs from the default, so the bar's second slot shows whether the bar
    // was rebuilt from the new first selected unit.
    member(5)->flags = unit_flag_weapons_drawn;
    select_unit(member(5), 0, 1);
    EXPECT_EQ(selected_members(), (std::vector<i32>{5}));
    EXPECT_EQ(action_bar[1], icon_weapons_drawn);  // the bar shows the new first's stance
}

TEST_F(Selection, DeselectingClosesUpAndAnEmptySelectionGetsTheHero) {
    struct deselect_case {
        const char* what;
        std::initializer_list<i32> before;
        i32 removed;
        std::vector<i32> after;
    };
    // After a removal the later entries move up one place. Removing 3 from {3} empties the list,
    // which then falls back to the hero. Removing 5 from {1, 2} changes nothing.
    const deselect_case cases[] = {
        {"the middle entry", {0, 2, 4}, 2, {0, 4}},
        {"the first entry", {1, 2, 4}, 1, {2, 4}},
        {"the last entry", {1, 2, 4}, 4, {1, 2}},
        {"the only one", {3}, 3, {0}},
        {"the hero alone stays", {0}, 0, {0}},
        {"one not selected", {1, 2}, 5, {1, 2}},
    };
    for (const deselect_case& c : cases) {
        select_members(c.before);
        deselect_unit(member(c.removed));
        EXPECT_EQ(selected_members(), c.after) << c.what;
        // The closing-up must clear the last slot, so no stale pointer is left behind after the
        // entries shift.
        EXPECT_EQ(selection[selection_size - 1], nullptr) << c.what;
    }
}

TEST_F(Selection, DeselectingClosesOnlyThatUnitsStrip) {
    select_members({1, 2});
    // Strip and saved strip both name member 2, so deselecting member 1 must leave them; only the
    // deselected unit's own strip closes.
    bag_strip_unit = bag_strip_saved = unit_id_of(member(2));
    deselect_unit(member(1));
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(2)));
    deselect_unit(member(5));  // not selected
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(2)));
    bag_strip_unit = bag_strip_saved = unit_id_of(member(5));
    // Member 5 is not in the selection, yet deselecting it still closes its shown strip and clears
    // its saved place.
    deselect_unit(member(5));  // not selected, but its strip is shown
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(bag_strip_saved, 0);
    EXPECT_EQ(selected_members(), (std::vector<i32>{2}));
}

TEST_F(Selection, ADeadFirstSelectedLeavesAndTheBarFollowsTheNextOne) {
    select_members({1, 2});
    member(1)->flags = unit_flag_weapons_drawn;
    // The bar is built once with member 1 first, so the later check can see it change to sheathed.
    rebuild_action_bar();
    ASSERT_EQ(action_bar[1], icon_weapons_drawn);
    // Member 1 is marked removed before it is deselected, so the rebuilt bar must come from member
    // 2.
    member(1)->kind = kind_removed;
    deselect_unit(member(1));
    EXPECT_EQ(selected_members(), (std::vector<i32>{2}));
    EXPECT_EQ(action_bar[1], icon_weapons_sheathed);
}

TEST_F(Selection, AClickSelectsAloneOrWithShiftAddsAndTakesOut) {
    struct click_case {
        const char* what;
        std::initializer_list<i32> before;
        i32 shift;
        i32 clicked;
        std::vector<i32> after;
    };
    // With shift off, a click replaces the selection. With shift on, it adds an unselected member
    // or takes out a selected one, and taking out the last one falls back to the hero. In every
    // case the clicked member becomes current_unit.
    const click_case cases[] = {
        {"alone", {0, 2}, 0, 4, {4}},
        {"shift adds", {0, 2}, 1, 4, {0, 2, 4}},
        {"shift takes a selected one out", {0, 2, 4}, 1, 2, {0, 4}},
        {"shift on the only one gives the hero", {4}, 1, 4, {0}},
    };
    for (const click_case& c : cases) {
        select_members(c.before);
        shift_held = c.shift;
        selection_click_unit(member(c.clicked));
        EXPECT_EQ(selected_members(), c.after) << c.what;
        EXPECT_EQ(current_unit, member(c.clicked)) << c.what;
    }
    // shift_held is shared state, so it is put back for the tests that follow.
    shift_held = 0;
}

TEST_F(Selection, TheStripFollowsTheCurrentUnit) {
    struct follow_case {
        const char* what;
        i32 strip, saved;
        i32 redraw;
        i32 strip_after, saved_after;  // member numbers, -1 for 0
        bool drawn;
    };
    // strip and saved are member numbers, with -1 for none, and the current unit moves from member
    // 1 to member 3. An open strip follows to member 3 but is drawn only when redraw is set. A
    // strip hidden behind a panel stays closed, but its saved place moves to member 3.
    const follow_case cases[] = {
        {"an open strip moves and is drawn", 1, 1, 1, 3, 3, true},
        {"an open strip moves without a redraw", 1, 1, 0, 3, 3, false},
        {"a closed strip stays closed", -1, -1, 1, -1, -1, false},
        {"a strip hidden by a panel keeps its place to reopen", -1, 1, 1, -1, 3, false},
    };
    // Maps a member number to its unit id, and -1 to 0, the value that means no strip.
    auto id = [](i32 k) { return k < 0 ? 0 : unit_id_of(member(k)); };
    for (const follow_case& c : cases) {
        current_unit = member(1);
        bag_strip_unit = id(c.strip);
        bag_strip_saved = id(c.saved);
        bag_scroll = 5;
        // A nonzero scroll and mixing item show that every change of current unit resets both.
        mixing_item = 77;
        empty_draw_lists();
        set_current_unit(member(3), c.redraw);
        EXPECT_EQ(current_unit, member(3)) << c.what;
        EXPECT_EQ(bag_strip_unit, id(c.strip_after)) << c.what;
        EXPECT_EQ(bag_strip_saved, id(c.saved_after)) << c.what;
        EXPECT_EQ(bag_scroll, 0) << c.what;
        EXPECT_EQ(mixing_item, 0) << c.what;
        // An open strip that is redrawn queues twelve requests of picture 17; every other case
        // queues none.
        EXPECT_EQ(panel_fixture::overlays_of(17).size(), c.drawn ? 12u : 0u) << c.what;
    }
}

TEST_F(Selection, OnTheExchangeScreenTheEditedBagGoesBackBeforeTheNewOneIsShown) {
    panel_mode = panel_exchange;
    current_unit = member(1);
    member(1)->bag[0] = 11;
    member(2)->bag[0] = 21;
    member(2)->bag[1] = 22;
    // The player moved a pile item into the bag row and the unit's own item out.
    exchange_lists[0][0] = 99;
    exchange_lists[2][0] = 11;
    exchange_scroll[0] = 4;
    bag_strip_unit = 0;
    bag_strip_saved = unit_id_of(member(1));
    // Leaving member 1 writes row 0 back into its bag, so 99 replaces 11 and the emptied slots
    // become 0. Member 2's bag, 21 and 22, then fills row 0, and that row's scroll returns to 0.
    set_current_unit(member(2), 1);
    EXPECT_EQ(member(1)->bag[0], 99);
    EXPECT_EQ(member(1)->bag[1], 0);
    EXPECT_EQ(current_unit, member(2));
    EXPECT_EQ(exchange_lists[0][0], 21);
    EXPECT_EQ(exchange_lists[0][1], 22);
    EXPECT_EQ(exchange_lists[0][2], 0);
    EXPECT_EQ(exchange_lists[2][0], 11);  // the other rows stay
    EXPECT_EQ(exchange_scroll[0], 0);
    EXPECT_EQ(bag_strip_unit, 0);  // no strip on this screen
    // The saved place moves to member 2 even though no strip is shown on this screen.
    EXPECT_EQ(bag_strip_saved, unit_id_of(member(2)));

    // Choosing the same unit again copies nothing.
    exchange_lists[0][0] = 55;
    set_current_unit(member(2), 1);
    EXPECT_EQ(member(2)->bag[0], 21);
    EXPECT_EQ(exchange_lists[0][0], 55);
}

TEST_F(Selection, TheOtherSideOfAnExchangeCannotBecomeTheCurrentUnit) {
    panel_mode = panel_exchange;
    current_unit = member(1);
    member(2)->bag[0] = 21;
    exchange_lists[0][0] = 11;
    exchange_lists[2][0] = 21;  // the partner's goods
    // Making member 2 the speaker marks it as the exchange partner. Choosing it is refused, and no
    // bag is copied in either direction. speaker is shared state and is reset at the end.
    speaker = member(2);
    set_current_unit(member(2), 1);
    EXPECT_EQ(current_unit, member(1));
    EXPECT_EQ(exchange_lists[0][0], 11);
    EXPECT_EQ(member(1)->bag[0], 0);
    speaker = nullptr;
}

}  // namespace

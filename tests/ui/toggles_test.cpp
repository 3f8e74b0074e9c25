// The panel toggles of the action bar and the keys: which panel each opens
// and closes, from where it may, what happens to the bag strip and a held
// item.
#include "ui/toggles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/game_modes.h"
#include "support/harness/panel_fixture.h"
#include "support/played_sounds.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

using panel_fixture::member;

// The sound the fixture records. Each toggle that acts plays it once, so an open followed by a
// close gives two entries and a refused toggle gives none.
constexpr i32 click_sound = 8;
constexpr i32 inside = 7;  // a location the party stands in

// One row per panel toggle, so the open-and-close test and the refuse-from-another-panel test run
// the same checks over all three toggles.
struct toggle_row {
    const char* name;
    void (*toggle)();
    i32 panel;  // the panel it opens
    i32 slot;   // its action-bar button
    // The icon expected in the toggle's slot once its panel is open, combined there with
    // action_button_pressed.
    u8 icon;
};

const toggle_row panel_toggles[] = {
    {"the journal", VELT_info, panel_journal, 5, icon_journal},
    {"the character sheet", toggle_character_screen, panel_character, 3, icon_character},
    {"the world map", toggle_world_map, panel_world_map, 2, icon_world_map},
};

class Toggles : public panel_fixture::game_screen {
protected:
    // Each test starts with three party members, only the first of them selected, the hero
    // current, play running and the journal at its top. raider_parties is also zeroed before every
    // test.
    void SetUp() override {
        game_screen::SetUp();
        std::memset(raider_parties, 0, sizeof raider_parties);
        test_support::open_recorded_sounds({click_sound});
        panel_fixture::make_party(0, 3);
        panel_fixture::select_members({0});
        current_unit = hero;
        current_location = inside;
        game_paused = 0;
        journal_scroll = 0;
    }
    void TearDown() override {
        test_support::close_recorded_sounds();
        game_screen::TearDown();
    }
    // The current unit is set before drawing, so the strip that opens belongs to u. The journal,
    // sheet and map tests then check where that strip goes.
    static void open_strip_of(unit* u) {
        current_unit = u;
        draw_bag_strip(u, 0);
    }
    // The hero lifts its first bag item onto the pointer.
    static u16 hold_bag_item() {
        // The new item goes into bag slot 0 before it is lifted, so the pause, sheet and map tests
        // can check that it lands back in bag[0].
        const u16 item = test_support::new_item(category_melee, 102);
        hero->bag[0] = item;
        inventory_lift_item(hero, source_bag, item);
        return item;
    }
};

TEST_F(Toggles, EachPanelToggleOpensItsPanelAndClosesItAgain) {
    for (const toggle_row& t : panel_toggles) {
        // Each row restarts from a fresh fixture, so neither the panel state nor the recorded
        // sounds of one toggle carry into the next row.
        SetUp();
        t.toggle();
        EXPECT_EQ(panel_mode, t.panel) << t.name;
        // Opening presses the toggle's own button: its slot shows the icon with
        // action_button_pressed, and the pressed_action_button flag is set.
        EXPECT_EQ(action_bar[t.slot], t.icon | action_button_pressed) << t.name;
        EXPECT_TRUE(ui_pressed_flags & pressed_action_button) << t.name;
        t.toggle();
        EXPECT_EQ(panel_mode, panel_map) << t.name;
        EXPECT_EQ(test_support::played_sounds(), (std::vector<i32>{click_sound, click_sound})) << t.name;
        TearDown();
    }
}

TEST_F(Toggles, APanelOpensOnlyFromTheViewAndClosesOnlyFromItself) {
    const i32 other_panels[] = {panel_dialogue, panel_journal, panel_character, panel_world_map, panel_exchange};
    for (const toggle_row& t : panel_toggles)
        for (const i32 from : other_panels) {
            // Starting from its own panel would close it, and the previous test already covers
            // closing.
            if (from == t.panel) continue;
            SetUp();
            panel_mode = from;
            t.toggle();
            // Over any other panel the toggle changes nothing: the panel stays, no pressed flag is
            // set and no sound plays.
            EXPECT_EQ(panel_mode, from) << t.name << " over panel " << from;
            EXPECT_EQ(ui_pressed_flags, 0u) << t.name << " over panel " << from;
            EXPECT_TRUE(test_support::played_sounds().empty()) << t.name << " over panel " << from;
            TearDown();
        }
}

TEST_F(Toggles, PauseStopsAndRestartsTheGameAndReturnsAHeldItem) {
    const u16 item = hold_bag_item();
    // Pausing drops the held item back into the bag slot it came from, restores the plain cursor
    // and presses the pause button in slot 4.
    toggle_pause();
    EXPECT_EQ(game_paused, 1);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], item);
    EXPECT_EQ(action_bar[4], icon_pause | action_button_pressed);
    toggle_pause();
    EXPECT_EQ(game_paused, 0);
    EXPECT_EQ(test_support::played_sounds(), (std::vector<i32>{click_sound, click_sound}));
}

TEST_F(Toggles, TheJournalHidesTheStripAtItsFirstEntryAndBringsItBack) {
    open_strip_of(member(1));
    // A non-zero scroll shows that opening the journal resets it to the first entry.
    journal_scroll = 5;
    const u16 item = hold_bag_item();
    VELT_info();
    EXPECT_EQ(panel_mode, panel_journal);
    EXPECT_EQ(journal_scroll, 0);
    // The strip is hidden, and the unit it showed is kept in bag_strip_saved so that closing the
    // journal can bring it back.
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(bag_strip_saved, unit_id_of(member(1)));
    // The journal is the one toggle that leaves a held item on the pointer.
    EXPECT_EQ(cursor_mode, cursor_item_held);
    EXPECT_EQ(held_item, item);
    VELT_info();
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(1)));
    EXPECT_EQ(current_unit, member(1));
}

TEST_F(Toggles, TheSheetWithNobodySelectedClosesTheStripAndStaysShut) {
    open_strip_of(hero);
    // With no first selection the sheet refuses to open, yet it still closes the strip and forgets
    // any saved one.
    selection[0] = nullptr;
    toggle_character_screen();
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(bag_strip_unit, 0);
    EXPECT_EQ(bag_strip_saved, 0);
}

TEST_F(Toggles, TheSheetShowsTheFirstSelectedUnitsStripFromItsStart) {
    open_strip_of(hero);
    // Member 2 is listed first, so the sheet shows member 2 even though member 1 is selected too.
    panel_fixture::select_members({2, 1});
    // bag_scroll and mixing_item start non-zero so that the checks for their reset to 0 mean
    // something.
    bag_scroll = 4;
    mixing_item = 9;
    const u16 item = hold_bag_item();
    toggle_character_screen();
    EXPECT_EQ(panel_mode, panel_character);
    EXPECT_EQ(current_unit, member(2));
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(2)));
    EXPECT_EQ(bag_strip_saved, unit_id_of(hero));  // the strip to come back to
    EXPECT_EQ(bag_scroll, 0);
    EXPECT_EQ(mixing_item, 0);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], item);
}

TEST_F(Toggles, ClosingTheSheetBringsTheStripBackOnTheFirstSelectedUnit) {
    struct row {
        const char* name;
        i32 saved;  // member whose strip was saved, -1 none
        i32 strip_after;
    };
    const row rows[] = {
        {"the saved strip was another member's", 1, unit_id_of(&units[2])},
        {"no strip was open", -1, 0},
    };
    for (const row& r : rows) {
        SetUp();
        panel_fixture::select_members({2});
        panel_mode = panel_character;
        // Only whether a strip was saved matters. A saved strip of member 1 comes back on member
        // 2, the first selected, and with none saved no strip opens.
        bag_strip_saved = r.saved < 0 ? 0 : unit_id_of(member(r.saved));
        mixing_item = 9;
        toggle_character_screen();
        EXPECT_EQ(panel_mode, panel_map) << r.name;
        EXPECT_EQ(mixing_item, 0) << r.name;
        EXPECT_EQ(bag_strip_unit, r.strip_after) << r.name;
        // current_unit is only checked when a strip comes back.
        if (r.strip_after) {
            EXPECT_EQ(current_unit, member(2)) << r.name;
        }
        TearDown();
    }
}

TEST_F(Toggles, TheSheetStaysShutWhileAPictureIsShown) {
    // A shown picture blocks the sheet completely, so even the click sound is not played.
    picture_shown = 1;
    toggle_character_screen();
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_TRUE(test_support::played_sounds().empty());
}

TEST_F(Toggles, TheWorldMapFromInsideKeepsTheLocationAndBringsTheStripBack) {
    open_strip_of(member(1));
    const u16 item = hold_bag_item();
    toggle_world_map();
    EXPECT_EQ(panel_mode, panel_world_map);
    EXPECT_EQ(current_location, inside);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], item);
    // The strip is cleared here to show that closing the map reopens it from the saved unit,
    // rather than keeping whatever was shown.
    bag_strip_unit = 0;
    toggle_world_map();
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(1)));
}

TEST_F(Toggles, OnTheRoadTheWorldMapStays) {
    // A location of -1 stands for the road. There the open map cannot be closed, and the refused
    // toggle plays nothing.
    current_location = -1;
    panel_mode = panel_world_map;
    toggle_world_map();
    EXPECT_EQ(panel_mode, panel_world_map);
    EXPECT_TRUE(test_support::played_sounds().empty());
}

}  // namespace

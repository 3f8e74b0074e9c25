// The in-game keys: what each key of the table does (with Ctrl and Shift
// where they matter), the settings keys and the file they write, Tab's walk
// through the party, select-all, the arrows over the bag strip and the
// exchange rows, and that nothing happens while the party is on the road.
#include "shell/keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <sys/stat.h>
#include <vector>

#include "data/settings.h"
#include "data/sprite_cache.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "platform/platform.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/harness/panel_fixture.h"
#include "support/settings_file.h"
#include "support/shell_harness.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

using panel_fixture::member;
using panel_fixture::select_members;

// A location id for the party to stand in; the road tests replace it with -1.
constexpr i32 inside = 7;
// The item type given to every melee item that `fill_bag` and the strip tests create.
constexpr i32 sword_type = 102;

// Everything a key may change.
struct observed {
    i32 panel, paused, strip_unit, strip_saved, scroll, exchange_scroll;
    u8 hero_flags;
    i8 hero_weapon_choice;
    u8 member_mode;
    // Holds copies of the selection's pointers, so two snapshots compare which units are selected
    // and in which slot.
    std::array<unit*, selection_size> selected;
    i32 markers, run, backdrop, follow, debug;
    i32 money;
    u16 points;
    // Both fields are sums, which lets the reveal be checked as one number instead of cell by
    // cell.
    i32 visited, world_flags;
    bool settings_written;

    // The defaulted comparison checks every field in declaration order; it is used through
    // EXPECT_TRUE because there is no printer for this struct.
    bool operator==(const observed&) const = default;
};

class Keyboard : public panel_fixture::game_screen {
protected:
    test_support::temp_folder folder;

    void SetUp() override {
        game_screen::SetUp();
        std::strcpy(data_dir, folder.path().c_str());
        // Rows call SetUp again in the same folder, so the settings file from an earlier row is
        // deleted; otherwise `settings_written` would report a write this row never made.
        std::remove(settings_path().c_str());
        default_settings();
        // Three members; group order is what Tab walks and what select-all keeps.
        panel_fixture::make_party(0, 3);
        select_members({0});
        current_unit = hero;
        current_location = inside;
        game_paused = follow_hero = debug_mode = 0;
        ctrl_held = shift_held = 0;
        // Cleared so that the reveal's expected sums start from zero.
        std::memset(visited_locations, 0, sizeof visited_locations);
        std::memset(world_map, 0, sizeof world_map);
    }
    void TearDown() override {
        // Clears the modifier globals so that a Ctrl or Shift row does not carry over into the
        // next row or test.
        ctrl_held = shift_held = 0;
        data_dir[0] = '\0';
        game_screen::TearDown();
    }
    std::string settings_path() const { return folder.file(settings_file_name); }
    // Checks only whether the file exists; its contents are read separately by the settings-key
    // test.
    bool settings_written() const {
        struct stat st{};
        return stat(settings_path().c_str(), &st) == 0;
    }
    observed look() const {
        observed o{};
        o.panel = panel_mode;
        o.paused = game_paused;
        o.strip_unit = bag_strip_unit;
        o.strip_saved = bag_strip_saved;
        o.scroll = bag_scroll;
        o.exchange_scroll = exchange_scroll[list_bag];
        o.hero_flags = hero->flags;
        o.hero_weapon_choice = hero->weapon_choice;
        // Only the second member's mode is recorded, because it is the member the F row sets up as
        // attacking.
        o.member_mode = member(1)->mode;
        std::copy(selection, selection + selection_size, o.selected.begin());
        o.markers = selection_markers;
        o.run = auto_run;
        o.backdrop = panel_backdrop;
        o.follow = follow_hero;
        o.debug = debug_mode;
        o.money = hero->money;
        o.points = hero->free_points;
        // The sum reaches `location_count` only when every entry is 1, which is what the reveal
        // row expects.
        o.visited = std::accumulate(visited_locations, visited_locations + location_count, 0);
        o.world_flags = 0;
        for (i32 row = 0; row < world_rows; ++row)
            for (i32 col = 0; col < world_cols; ++col) o.world_flags += world_cell(row, col)[cell_flags];
        o.settings_written = settings_written();
        return o;
    }
    // Sets the modifier globals directly and calls `keyboard_command`, skipping the window
    // messages and the tick. The last fixture in this file covers that path.
    static void press(u32 key, bool ctrl = false, bool shift = false) {
        ctrl_held = ctrl;
        shift_held = shift;
        keyboard_command(key);
    }
    static void fill_bag(unit* u, i32 n) {
        // Fills bag slots 0 to n-1 with fresh melee items, so n must fit in the bag.
        for (i32 k = 0; k < n; ++k) u->bag[k] = test_support::new_item(category_melee, sword_type);
    }
};

struct key_row {
    const char* name;
    u32 key;
    bool ctrl, shift;
    // What the key changed, from the state before to the state after.
    std::function<void(observed& expected)> effect;
};

// Every key of the table and what it does from the location view with the
// hero alone selected.
std::vector<key_row> key_table() {
    // Computed once and captured by value in the lambdas that need the hero's id.
    const i32 hero_id = unit_id_of(&units[0]);
    return {
        {"Tab: the next member", plat::VK_TAB, false, false, [](observed& e) { e.selected = {&units[1]}; }},
        {"Space: weapons drawn", plat::VK_SPACE, false, false,
         [](observed& e) { e.hero_flags |= unit_flag_weapons_drawn; }},
        {"1: melee", '1', false, false, [](observed&) {}},
        {"2: ranged", '2', false, false, [](observed& e) { e.hero_weapon_choice = 1; }},
        {"Shift+A: the whole party", 'A', false, true,
         [](observed& e) { e.selected = {&units[0], &units[1], &units[2]}; }},
        {"F: cease the fight", 'F', false, false, [](observed& e) { e.member_mode = 0x30; }},
        {"I: the character sheet", 'I', false, false,
         [=](observed& e) {
             e.panel = panel_character;
             e.strip_unit = hero_id;
         }},
        {"M: the world map", 'M', false, false, [](observed& e) { e.panel = panel_world_map; }},
        {"P: pause", 'P', false, false, [](observed& e) { e.paused = 1; }},
        {"Q: the journal", 'Q', false, false, [](observed& e) { e.panel = panel_journal; }},
        {"R: running by default, saved", 'R', false, false,
         [](observed& e) {
             // `default_settings` leaves running on, so one press gives 0 and writes the file.
             e.run = 0;
             e.settings_written = true;
         }},
        {"S: selection markers, saved", 'S', false, false,
         [](observed& e) {
             e.markers = 0;
             e.settings_written = true;
         }},
        {"Ctrl+S: the view follows the hero, not saved", 'S', true, false, [](observed& e) { e.follow = 1; }},
        {"Ctrl+Shift+S: follows too", 'S', true, true, [](observed& e) { e.follow = 1; }},
        {"Shift+S: nothing", 'S', false, true, [](observed&) {}},
        {"T: the panel backdrop, saved", 'T', false, false,
         [](observed& e) {
             e.backdrop = 1;  // off by default
             e.settings_written = true;
         }},
        {"the key left of 1: the bag strip", plat::VK_OEM_3, false, false,
         [=](observed& e) { e.strip_unit = e.strip_saved = hero_id; }},
        {"Ctrl+Shift+0: money", '0', true, true, [](observed& e) { e.money += 100000; }},
        {"Ctrl+0: nothing", '0', true, false, [](observed&) {}},
        {"Shift+0: nothing", '0', false, true, [](observed&) {}},
        {"0: nothing", '0', false, false, [](observed&) {}},
        {"Ctrl+Shift+9: free points", '9', true, true, [](observed& e) { e.points += 1000; }},
        {"Shift+9: nothing", '9', false, true, [](observed&) {}},
        {"Ctrl+Shift+L: the debug switch", 'L', true, true, [](observed& e) { e.debug = 1; }},
        {"Ctrl+L: nothing", 'L', true, false, [](observed&) {}},
        {"Ctrl+Shift+O: the whole world revealed", 'O', true, true,
         [](observed& e) {
             // After the reveal, every location counts as visited and every cell's flag byte holds
             // both bits.
             e.visited = location_count;
             e.world_flags = world_cell_count * (world_explored | world_seen);
         }},
        {"O: nothing", 'O', false, false, [](observed&) {}},
        {"an arrow with no strip open: nothing", plat::VK_DOWN, false, false, [](observed&) {}},
        {"a key of no command: nothing", 'Z', false, false, [](observed&) {}},
        {"Enter: nothing", plat::VK_RETURN, false, false, [](observed&) {}},
    };
}

TEST_F(Keyboard, EachKeyDoesItsCommand) {
    for (const key_row& r : key_table()) {
        // TEST_F runs SetUp only once, so each row repeats SetUp and TearDown itself to start from
        // the same state.
        SetUp();
        // A ranged weapon to choose, a member that fights, a hidden icon.
        hero->equipment[slot_ranged] = test_support::new_item(category_ranged, 150);
        member(1)->mode = order_attack;
        world_map[3] = world_icon_hidden;
        // The snapshot is taken after the row's extra setup, so the only difference left is the
        // key's own effect.
        observed expected = look();
        r.effect(expected);
        press(r.key, r.ctrl, r.shift);
        EXPECT_TRUE(look() == expected) << r.name;
        TearDown();
    }
}

TEST_F(Keyboard, OnTheRoadNoKeyDoesAnything) {
    // Every key is tried with all four Ctrl and Shift combinations; on the road, even a settings
    // key must not write the file.
    const bool modifiers[][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const key_row& r : key_table())
        for (const auto& m : modifiers) {
            SetUp();
            current_location = -1;
            panel_mode = panel_world_map;
            const observed before = look();
            press(r.key, m[0], m[1]);
            EXPECT_TRUE(look() == before) << r.name << " ctrl " << m[0] << " shift " << m[1];
            TearDown();
        }
}

TEST_F(Keyboard, TheSettingsKeysWriteWhatTheyToggle) {
    press('R');
    press('T');
    press('S');
    // Indexes 10, 11 and 12 of the settings values hold running by default, the panel backdrop and
    // the selection markers.
    const test_support::settings_values v = test_support::settings_from_bytes(folder.read(settings_file_name));
    EXPECT_EQ(v[10], 0);  // running by default
    EXPECT_EQ(v[11], 1);  // the panel backdrop
    EXPECT_EQ(v[12], 0);  // selection markers
    // A second R flips running back to 1 and writes the file again.
    press('R');
    EXPECT_EQ(test_support::settings_from_bytes(folder.read(settings_file_name))[10], 1);
}

TEST_F(Keyboard, TheGiftsStopAtTheirFieldsLimits) {
    // Both fields start 5 below their maximum, so adding 100000 money or 1000 points would
    // overflow; the expected values show the gifts are clamped.
    hero->money = INT32_MAX - 5;
    hero->free_points = UINT16_MAX - 5;
    press('0', true, true);
    press('9', true, true);
    // The unary plus promotes the fields, so they are compared and printed as plain integers.
    EXPECT_EQ(+hero->money, INT32_MAX);
    EXPECT_EQ(+hero->free_points, UINT16_MAX);
}

TEST_F(Keyboard, TabWalksThroughTheLiveMembersAndBackToTheHero) {
    struct row {
        const char* name;
        std::vector<i32> selected;
        i32 removed;  // a member marked removed, -1 none
        i32 next;
    };
    const row rows[] = {
        {"the hero: the first member", {0}, -1, 1},
        {"a member: the one after it", {1}, -1, 2},
        {"the last member: the hero", {2}, -1, 0},
        {"a removed member is skipped", {0}, 1, 2},
        {"the last live member: the hero", {1}, 2, 0},
        {"two selected: the hero", {1, 2}, -1, 0},
        {"none selected: the hero", {}, -1, 0},
    };
    for (const row& r : rows) {
        SetUp();
        // Clears the hero selection that SetUp made before placing this row's own selection.
        std::fill(selection, selection + selection_size, nullptr);
        for (std::size_t k = 0; k < r.selected.size(); ++k) selection[k] = member(r.selected[k]);
        if (r.removed >= 0) member(r.removed)->kind |= kind_removed;
        press(plat::VK_TAB);
        EXPECT_EQ(selection[0], member(r.next)) << r.name;
        // Whatever was selected before, Tab leaves exactly one member selected, and `current_unit`
        // moves with it.
        EXPECT_EQ(selection[1], nullptr) << r.name;
        EXPECT_EQ(current_unit, member(r.next)) << r.name;
        TearDown();
    }
}

TEST_F(Keyboard, TabMovesAnOpenStripAndReturnsAHeldItem) {
    current_unit = hero;
    draw_bag_strip(hero, 0);
    const u16 item = test_support::new_item(category_melee, sword_type);
    hero->bag[0] = item;
    // The item is lifted from the bag onto the cursor; Tab must put it back in slot 0 before the
    // strip moves to the next member.
    inventory_lift_item(hero, source_bag, item);
    press(plat::VK_TAB);
    EXPECT_EQ(cursor_mode, cursor_plain);
    EXPECT_EQ(hero->bag[0], item);
    EXPECT_EQ(bag_strip_unit, unit_id_of(member(1)));
    EXPECT_EQ(bag_strip_saved, unit_id_of(member(1)));
}

TEST_F(Keyboard, TabIsIgnoredOverTheDialogueTheJournalAndTheWorldMap) {
    for (const i32 panel : {panel_dialogue, panel_journal, panel_world_map}) {
        SetUp();
        panel_mode = panel;
        press(plat::VK_TAB);
        // Over these panels, the selection SetUp made stays on the hero.
        EXPECT_EQ(selection[0], hero) << panel;
        TearDown();
    }
}

TEST_F(Keyboard, SelectAllTakesOnlyTheAbleMembersInGroupOrder) {
    panel_fixture::make_party(0, 9);
    member(2)->kind |= kind_removed;
    member(4)->action = action_dying;
    // The selection starts at member 6, yet select-all fills the slots in group order from member
    // 0.
    select_members({6});
    press('A', false, true);
    // `expected` is `selection_size` long with null entries after the seventh, so `std::equal`
    // also checks that no slot past the able members is filled.
    const std::array<unit*, selection_size> expected = {member(0), member(1), member(3), member(5),
                                                        member(6), member(7), member(8)};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), selection));
}

TEST_F(Keyboard, TheArrowsScrollTheOpenStrip) {
    struct step {
        u32 key;
        i32 scroll_after;
    };
    struct row {
        const char* name;
        i32 items;
        std::vector<step> steps;
    };
    // The strip shows 12 entries, so 30 items give a last start of 30 - 12 = 18. Down and Up jump
    // to the end and the start, Left and Right move by one, and each stops at its bound.
    const row rows[] = {
        {"30 items: Down to the end (entries 18-29), Up to the start",
         30,
         {{plat::VK_DOWN, 18},
          {plat::VK_DOWN, 18},
          {plat::VK_LEFT, 17},
          {plat::VK_RIGHT, 18},
          {plat::VK_UP, 0},
          {plat::VK_LEFT, 0}}},
        {"12 items fill the strip: nothing to scroll", 12, {{plat::VK_DOWN, 0}, {plat::VK_RIGHT, 0}}},
    };
    for (const row& r : rows) {
        SetUp();
        fill_bag(hero, r.items);
        draw_bag_strip(hero, 0);
        for (const step& s : r.steps) {
            press(s.key);
            EXPECT_EQ(bag_scroll, s.scroll_after) << r.name << ", key " << s.key;
        }
        TearDown();
    }
}

TEST_F(Keyboard, TheArrowsScrollTheExchangeBagRow) {
    panel_mode = panel_exchange;
    // The row shows 9 entries, so 20 items give a last start of 20 - 9 = 11.
    for (i32 k = 0; k < 20; ++k) exchange_lists[list_bag][k] = static_cast<u16>(100 + k);
    press(plat::VK_DOWN);
    EXPECT_EQ(exchange_scroll[list_bag], 11);  // entries 11-19 shown
    press(plat::VK_LEFT);
    EXPECT_EQ(exchange_scroll[list_bag], 10);
    press(plat::VK_UP);
    EXPECT_EQ(exchange_scroll[list_bag], 0);
    press(plat::VK_RIGHT);
    EXPECT_EQ(exchange_scroll[list_bag], 1);
    EXPECT_EQ(bag_scroll, 0);  // the strip underneath is not touched
}

// ---------------------------------------------------------------- through the game tick

class KeysThroughTheTick : public ::testing::Test {
protected:
    // Drives keys through `window_proc` and `game_tick`, so the modifiers come from key messages
    // instead of being set directly.
    void SetUp() override {
        test_support::reset_shell();
        test_support::open_logged_window();
        test_support::reset_unit_records();
        player_group->count = 1;
        selection[0] = hero;
        current_location = inside;
        game_ticks = 1;
        sprite_queue_length = 0;
    }
    // Resets the globals these tests change, since the next test's SetUp does not reset all of
    // them.
    void TearDown() override { ctrl_held = shift_held = game_paused = debug_mode = 0; }
    static void key_down(u32 key) { window_proc(main_window, plat::WM_KEYDOWN, key, 1); }
};

TEST_F(KeysThroughTheTick, AKeyOfTheRingReachesItsCommandOnTheGameScreen) {
    // Ctrl and Shift are held through key-down messages, not through the globals, before L
    // arrives.
    key_down(plat::VK_CONTROL);
    key_down(plat::VK_SHIFT);
    key_down('L');
    game_tick();
    EXPECT_EQ(debug_mode, 1);
    // Ctrl stays down after Shift is released, and P still pauses.
    window_proc(main_window, plat::WM_KEYUP, plat::VK_SHIFT, 1);
    key_down('P');
    game_tick();
    EXPECT_EQ(game_paused, 1);
    // Nothing is left queued after the tick.
    EXPECT_EQ(read_key(), 0u);
}

// With the party on the road, the tick still takes P from the queue but does not pause.
TEST_F(KeysThroughTheTick, OnTheRoadTheKeyIsTakenAndDropped) {
    current_location = -1;
    panel_mode = panel_world_map;
    key_down('P');
    game_tick();
    EXPECT_EQ(game_paused, 0);
    EXPECT_EQ(read_key(), 0u);
}

}  // namespace

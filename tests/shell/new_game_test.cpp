// Setting up a new game with the created hero: the world database's hero
// takes over what was chosen on the creation sheet, the difficulty's money
// bonus, the selection.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "data/settings.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/winmain.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "support/world_db_writer.h"
#include "ui/selection.h"
#include "units/units.h"
#include "world/locations.h"

namespace {

// The i32 limits let the table rows probe where the multiplied money stops instead of wrapping.
constexpr i32 i32_max = std::numeric_limits<i32>::max();
constexpr i32 i32_min = std::numeric_limits<i32>::min();

// Each test writes the new-game data set and starts up, then fills a one-unit world database whose
// hero differs from the created one (kind 0x01 against 0x03), so a test can tell which values won.
class NewGame : public fixture::data_files_test {
protected:
    fixture::world_db_contents world;
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_TRUE(fixture::write_new_game_set(dir(), 3));
        ASSERT_EQ(start_up(), 1);
        world.groups[0].first_unit = 0;
        world.groups[0].count = 1;
        // Location 3 is where the new game must place the party, as the selection test checks
        // through current_location.
        world.groups[0].location_id = 3;
        world.units[0].body_type = 2;
        world.units[0].kind = 0x01;
        glowing_flames = 0;
    }
    // The hero as the creation sheet left it, of class 2.
    void create_hero() {
        std::memset(hero, 0, sizeof *hero);
        hero->body_type = 2;
        hero->kind = 0x03;
        hero->base_attributes[0] = 41;
    }
    // One tick in mode_start_game sets the game up; it must leave no quit request and reach
    // mode_in_game, or the row's money is never checked.
    void start(i32 money, i32 level_of_difficulty) {
        world.units[0].money = money;
        ASSERT_TRUE(fixture::write_world_db(dir(), 2, world));
        create_hero();
        difficulty = level_of_difficulty;
        game_mode = mode_start_game;
        game_tick();
        ASSERT_EQ(quit_requested, 0) << exit_message;
        ASSERT_EQ(game_mode, mode_in_game);
    }
};

TEST_F(NewGame, TheEasyLevelsMultiplyTheMoneyAndTheProductStopsAtTheLimit) {
    struct row {
        i32 difficulty, money, expected;
    };
    // Traced from the rows: difficulty 2 multiplies by 5 (300 → 1500), difficulty 4 by 10 (300 →
    // 3000), and 0, 1 and 3 leave the money alone. i32_max / 5 + 1 times 5 overflows and stops at
    // i32_max; i32_min / 10 - 1 times 10 stops at i32_min.
    const row rows[] = {
        {0, 300, 300},           {1, 300, 300},
        {2, 300, 1500},          {4, 300, 3000},
        {3, 300, 300},           {2, i32_max / 5, i32_max / 5 * 5},
        {2, i32_max / 5 + 1, i32_max}, {4, i32_max, i32_max},
        {4, i32_min / 10 - 1, i32_min},
    };
    for (const row& r : rows) {
        start(r.money, r.difficulty);
        EXPECT_EQ(i32{hero->money}, r.expected) << r.difficulty << " " << r.money;
    }
}

TEST_F(NewGame, TheHeroKeepsWhatWasChosenAndLeadsTheSelection) {
    unit stranger{};
    // Every entry first points at a stranger, so the checks below show the start clears all
    // entries but the hero's.
    for (unit*& entry : selection) entry = &stranger;
    start(0, 1);
    EXPECT_EQ(hero, &units[0]);
    EXPECT_EQ(hero->kind, 0x03);  // not the database's 0x01
    EXPECT_EQ(hero->base_attributes[0], 41);
    EXPECT_EQ(selection[0], hero);
    for (i32 i = 1; i < selection_size; ++i) EXPECT_EQ(selection[i], nullptr) << i;
    EXPECT_EQ(current_location, 3);
}

}  // namespace

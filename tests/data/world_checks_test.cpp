// A world database is outside input too: every item its units and piles
// name must exist, be in use and be named once, and its hero must be able to
// play; otherwise the game stops naming the file, as for a short one.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "data/world_checks.h"
#include "data/world_database.h"
#include "data/settings.h"
#include "shell/creation.h"
#include "shell/game_modes.h"
#include "shell/winmain.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "support/world_db_writer.h"
#include "units/units.h"

namespace {

constexpr i32 home = 3;

class WorldChecks : public fixture::data_files_test {
protected:
    fixture::world_db_contents world;
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_TRUE(fixture::write_new_game_set(dir(), home));
        ASSERT_EQ(start_up(), 1);
        glowing_flames = 0;
        // The hero and a companion with a few items, and a pile with two.
        for (std::size_t i = 1; i < world.items.size(); ++i) world.items[i].category = item_free_mark;
        for (u16 i = 1; i <= 6; ++i) world.items[i].category = 0;
        world.groups[0] = {};
        world.groups[0].count = 2;
        world.groups[0].location_id = home;
        world.units[0].equipment[0] = 1;
        world.units[0].bag[0] = 2;
        world.units[1].worn[2] = 3;
        world.units[1].ammo = 4;
        world.piles[0].location = home;
        world.piles[0].owner_object = world.piles[0].owner_sprite = -1;
        world.piles[0].items[0] = 5;
        world.piles[0].items[1] = 6;
        std::memset(&hero_backup, 0, sizeof hero_backup);
    }
    i32 load() {
        quit_requested = 0;
        EXPECT_TRUE(fixture::write_world_db(dir(), 0, world));
        return load_world(0);
    }
};

TEST_F(WorldChecks, ASoundWorldLoads) {
    ASSERT_EQ(load(), 1) << exit_message;
    EXPECT_EQ(world_arrays_fault(live_world_database()), nullptr);
}

TEST_F(WorldChecks, ADamagedWorldStopsTheGameNamingItsFile) {
    const struct {
        const char* fault;
        std::function<void(fixture::world_db_contents&)> damage;
    } cases[] = {
        {"an item index outside the table", [](auto& w) { w.units[1].equipment[4] = 65535; }},
        {"an item index outside the table", [](auto& w) { w.piles[0].items[2] = 8192; }},
        {"a free item named", [](auto& w) { w.units[0].bag[1] = 7; }},
        {"a free item named",
         [](auto& w) {
             w.items[4].category = item_free_mark;  // the companion's ammunition
         }},
        {"an item named twice", [](auto& w) { w.units[1].bag[0] = 1; }},
        {"an item named twice", [](auto& w) { w.units[5].bag[41] = 2; }},
        {"an item named twice", [](auto& w) { w.piles[7] = w.piles[0]; }},
        {"an item named twice", [](auto& w) { w.units[0].ammo = 5; }},
        {"an item named twice", [](auto& w) { w.villages[3].smith_stock[38] = 3; }},
        {"the hero is no living human of the party", [](auto& w) { w.units[0].kind = kind_removed; }},
        {"the hero is no living human of the party", [](auto& w) { w.units[0].kind = 'G'; }},
        {"the party stands on no location", [](auto& w) { w.groups[0].location_id = 0; }},
        {"the party stands on no location", [](auto& w) { w.groups[0].location_id = 1000; }},
        {"the party is not led by the hero", [](auto& w) { w.groups[0].count = 0; }},
        {"the party is not led by the hero", [](auto& w) { w.groups[0].first_unit = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const fixture::world_db_contents sound = world;
        c.damage(world);
        EXPECT_EQ(load(), 0);
        EXPECT_STREQ(exit_message, "Bad file GAME.0");
        EXPECT_EQ(exit_code, exit_code_fatal);
        const char* fault = world_arrays_fault(live_world_database());
        EXPECT_STREQ(fault ? fault : "", c.fault);
        world = sound;
    }
}

// Items outside every list are no fault (a free record may hold anything),
// and the healer's first list entries are the day's allowances, not items.
TEST_F(WorldChecks, OnlyTheListsThatNameItemsAreCounted) {
    world.items[100].category = 3;
    for (i32 k = 0; k < 3; ++k) world.villages[0].healer_list[k] = 4;
    world.piles[20].items[0] = 1;  // a free pile record names nothing
    EXPECT_EQ(load(), 1) << exit_message;
}

// A hero the world database removed used to drop the new game back to the
// menu without a word; the start now stops on the file.
TEST_F(WorldChecks, ANewGameOnAWorldWithoutAHeroStops) {
    world.units[0].kind = kind_removed;
    ASSERT_TRUE(fixture::write_world_db(dir(), 2, world));
    std::memset(hero, 0, sizeof *hero);
    hero->body_type = 2;
    game_mode = mode_start_game;
    game_tick();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_STREQ(exit_message, "Bad file GAME.2");
    EXPECT_NE(game_mode, mode_in_game);
}

}  // namespace

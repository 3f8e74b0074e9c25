// Entering a location: what it clears, reads and derives from the map file,
// the sprite sets, sounds and music it asks for, the groups it puts on their
// cells, the village, the ship and the exit zones, the piles and the
// location picture, and how a missing or damaged map stops the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/pool.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/draw_requests.h"
#include "gfx/lit_tile.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "shell/game_modes.h"
#include "shell/creation.h"
#include "shell/game_state.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "support/location_state.h"
#include "support/harness/location_world_test.h"
#include "support/sample_run.h"
#include "sample/sample_world_places.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "ui/status_line.h"
#include "units/missiles.h"
#include "view/camera.h"
#include "view/location_view.h"
#include "view/map_objects.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/location_map.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

using namespace location_world;
using fixture::location_map_contents;

// Fixture for entering a place; enter_place writes the map file and runs the entry.
class EnterLocation : public location_world_test {
protected:
    // Copies the live part of the sound queue, up to sound_queue_length, for whole-sequence
    // comparisons.
    static std::vector<i32> sound_queue() { return {sound_load_queue, sound_load_queue + sound_queue_length}; }
};

// Every piece of leftover state is set to a nonzero value beforehand, so each expectation below
// proves the entry reset it.
TEST_F(EnterLocation, ClearsWhatTheLastStayLeftAndCancelsTheTravelRequest) {
    put_icon(plain_place);
    pile_glow = 1;
    panel_mode = panel_journal;
    location_left = 1;
    status_timer = 5;
    travel_steps_left = 9;
    // A negative sprite_queue_length is the pending travel request, here naming plain_place. The
    // entry resets it to 0.
    sprite_queue_length = -plain_place;
    missile_count = 4;
    ripple_scroll = ripple_phase = 3;
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(pile_glow, 0);
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_EQ(location_left, 0);
    EXPECT_EQ(status_timer, 0);
    EXPECT_EQ(travel_steps_left, 0);
    EXPECT_EQ(sprite_queue_length, 0);
    EXPECT_EQ(missile_count, 0);
    EXPECT_EQ(ripple_scroll, 0);
    EXPECT_EQ(ripple_phase, 0);
    EXPECT_EQ(location_tint, static_cast<i32>(locations[plain_place].tint));
    // The place is known, its cell explored, the cells around it seen.
    EXPECT_EQ(visited_locations[plain_place], 1);
    EXPECT_EQ(party_cell_row, icon_row);
    EXPECT_EQ(party_cell_col, icon_col);
    EXPECT_TRUE(world_cell(icon_row, icon_col)[cell_flags] & world_explored);
    // The cell diagonally below-left of the icon gets the seen flag; only the icon's own cell is
    // marked explored.
    EXPECT_TRUE(world_cell(icon_row + 1, icon_col - 1)[cell_flags] & world_seen);
}

// The table holds a sine scaled by 524288 around a midpoint of 524288, with 128 entries per
// period: 32 is the crest, 64 the half turn and 96 the trough.
TEST_F(EnterLocation, TheRippleFollowsASineOfTheGamesOwnPi) {
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(ripple_table[0], 524288);
    // 3.14159 falls short of pi: the crest stays one below 2 x 524288.
    EXPECT_EQ(ripple_table[32], 1048575);
    // The sine of 3.14159 is still slightly positive, so the half turn lands one above the
    // midpoint instead of on it.
    EXPECT_EQ(ripple_table[64], 524289);
    EXPECT_EQ(ripple_table[96], 0);
}

// The previous place's sound pointers and fill mark are set to stale values, and three stale queue
// entries are left to be discarded.
TEST_F(EnterLocation, TheLastPlacesSoundsGoAndThePresentAmbientSoundsWait) {
    sound_pointers[location_sound_first] = sound_memory;
    sound_pointers[location_sound_last] = sound_memory;
    sound_fill_location = sound_fill_fixed + 100;
    sound_queue_length = 3;
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(sound_pointers[location_sound_first], nullptr);
    EXPECT_EQ(sound_pointers[location_sound_last], nullptr);
    EXPECT_EQ(sound_fill_location, sound_fill_fixed);
    // Each place owns a block of eight sound numbers starting at 300 + 8 * (place - 1). The queue
    // takes seven of them, skipping first + 3.
    const i32 first = 300 + 8 * (plain_place - 1);
    EXPECT_EQ(sound_queue(), (std::vector<i32>{first, first + 1, first + 2, first + 4, first + 5, first + 6, first + 7}));
}

TEST_F(EnterLocation, ViewLimitsAndWaterComeFromTheFreshMap) {
    // With every cell zero the entry derives zero for all three view limits, replacing the stale
    // 99s.
    location_map_contents open = blank_map();
    open.cells.assign(cell_count, 0);
    view_max_y = view_min_x = view_max_x = 99;
    ASSERT_EQ(enter_place(plain_place, open), 1);
    EXPECT_EQ(view_max_y, 0);
    EXPECT_EQ(view_min_x, 0);
    EXPECT_EQ(view_max_x, 0);
    location_map_contents water = blank_map();
    // The water tileset and one water block are set; that block's byte 0x81 comes back as
    // water_flags.
    water.water_tileset = 4;
    water.water_block(2, 2) = 0x81;
    ASSERT_EQ(enter_place(plain_place, water), 1);
    EXPECT_EQ(view_max_y, 16 * 254);
    EXPECT_EQ(view_min_x, 58);
    EXPECT_EQ(view_max_x, 58 * 157);
    EXPECT_EQ(water_flags, 0x81u);
}

// No map file was written. The entry fails with 0 but does not quit, and the travel request and
// tint are still reset.
TEST_F(EnterLocation, AMissingMapIsNoStopOfItsOwn) {
    current_location = plain_place;
    sprite_queue_length = -plain_place;
    EXPECT_EQ(enter_location(0), 0);
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(sprite_queue_length, 0);
    EXPECT_EQ(location_tint, static_cast<i32>(locations[plain_place].tint));
}

TEST_F(EnterLocation, ANumberOutsideTheTableHasNoMap) {
    // A map file exists for each of these numbers, yet the entry returns 0 without stopping the
    // game.
    for (const i32 n : {0, 100, 127}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(write_map(n, blank_map()));
        current_location = n;
        EXPECT_EQ(enter_location(0), 0);
        EXPECT_EQ(quit_requested, 0);
    }
}

// Each damage the map reader refuses stops the game through the entry.
TEST_F(EnterLocation, EveryDamageOfTheMapStopsTheGameNamingTheFile) {
    const struct {
        const char* what;
        void (*damage)(location_map_contents&);
        u32 cut;  // bytes kept; 0 the whole file
    } cases[] = {
        {"cut short", [](location_map_contents&) {}, location_map_offset_objects + 7},
        {"light level 20", [](location_map_contents& m) { m.light_at(3, 3) = 20; }, 0},
        {"static sprite 1000", [](location_map_contents& m) { m.statics = {fixture::make_static_sprite(1000, 0, 0)}; }, 0},
        {"interior sprite 1000",
         [](location_map_contents& m) { m.interiors[7] = {fixture::make_static_sprite(1000, 0, 0)}; }, 0},
        {"object set 1000", [](location_map_contents& m) { m.objects = {fixture::make_map_object(1000, 0, 0)}; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        location_map_contents map = blank_map();
        c.damage(map);
        fixture::bytes bytes = fixture::location_map_bytes(map);
        // A cut of 0 leaves the whole damaged file in place.
        if (c.cut) bytes.resize(c.cut);
        ASSERT_TRUE(fixture::write_file(dir(), "7.HD2", bytes));
        current_location = plain_place;
        EXPECT_EQ(enter_location(0), 0);
        EXPECT_EQ(quit_requested, 1);
        // The stop message names the 7.HD2 file that was written for plain_place.
        EXPECT_EQ(std::string(exit_message), "Bad file 7.HD2");
        SetUp();  // the stop released the pool and the archives
    }
}

// Every cell of the map blocked (every byte 0xFF): the party has nowhere to
// stand.
fixture::bytes all_blocked_map() {
    location_map_contents map = blank_map();
    // Every four-byte cell becomes 0xFFFFFFFF, so no cell is free for the party.
    map.cells.assign(cell_count, 0xFFFFFFFFu);
    return fixture::location_map_bytes(map);
}

// The travel request carries out the entry: a missing map, or one without a
// free cell for the party, stops the game with the tick's own message and
// the map's name, a damaged one keeps the reader's.
TEST_F(EnterLocation, TheTickStopsOnAMapThatCannotBeEnteredWithTheFirstMessage) {
    const struct {
        const char* what;
        fixture::bytes map;  // none: no file
        const char* message;
    } cases[] = {{"missing", {}, "Map not load! (7.HD2)"},
                 {"damaged", {1, 2, 3}, "Bad file 7.HD2"},
                 {"every cell blocked", all_blocked_map(), "Map not load! (7.HD2)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.map.empty()) {
            ASSERT_TRUE(fixture::write_file(dir(), "7.HD2", c.map));
        }
        // In game mode the tick takes the pending travel request from the negative queue length
        // below and runs the entry itself.
        game_mode = mode_in_game;
        sprite_queue_length = -plain_place;
        game_tick();
        EXPECT_EQ(quit_requested, 1);
        // The missing and all-blocked cases get the tick's own message. The damaged case keeps the
        // reader's earlier message, which the tick does not overwrite.
        EXPECT_EQ(std::string(exit_message), c.message);
        // The stop released the pool and the archives, so the fixture is set up again before the
        // next case.
        SetUp();
    }
}

// A new game on the sample world whose first place's map (Kiringholm's) is
// missing, damaged or blocked in every cell stops with the new game's message
// naming the map, or with the map's own.
TEST(NewGameEntry, AFirstPlaceThatCannotBeEnteredStopsTheGameWithTheFirstMessage) {
    // The map file name is the place number followed by ".HD2".
    const std::string name = std::to_string(sample_world::places::village) + ".HD2";
    const struct {
        const char* what;
        bool missing, blocked;
        std::string message;
    } cases[] = {{"missing", true, false, "Map not found! (" + name + ")"},
                 {"damaged", false, false, "Bad file " + name},
                 {"every cell blocked", false, true, "Map not found! (" + name + ")"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::temp_folder& world = test_support::sample_world_folder();
        // The real map is read before its file is deleted, so it can be written back after the
        // run.
        const std::vector<u8> map = world.read(name);
        std::remove(world.file(name).c_str());
        if (c.blocked) {
            std::vector<u8> walls = map;
            // Fills the 4 * cell_count bytes of cell data with 0xFF, giving the same all-blocked
            // cells as all_blocked_map.
            std::fill(walls.begin() + location_map_offset_cells,
                      walls.begin() + location_map_offset_cells + 4 * cell_count, u8{0xFF});
            world.write(name, walls);
        } else if (!c.missing) {
            // Keeping only the first 1000 bytes gives a damaged file.
            world.write(name, std::vector<u8>(map.begin(), map.begin() + 1000));
        }
        test_support::start_sample_run();
        // Clicks New Game on the main menu, then Start on the creation screen, at the times given,
        // and lets the run go on to 3000.
        test_support::post_click(1000, main_menu_rects[menu_new_game]);
        test_support::post_click(1600, creation_rects[control_start]);
        test_support::run_sample_world(3000);
        // The original map is restored before the checks, so later tests read an intact sample
        // world.
        world.write(name, map);
        EXPECT_EQ(exit_code, exit_code_fatal);
        EXPECT_EQ(std::string(exit_message), c.message);
    }
}

// One still, targetable object and two animated ones show how the entry sets each kind's frames,
// flame frames and set references.
TEST_F(EnterLocation, ObjectsStartTheirAnimationAndAskForTheirSets) {
    location_map_contents map = blank_map();
    map.objects = {fixture::make_map_object(still_set, 0, 0), fixture::make_map_object(animated_set, 10, 10),
                   fixture::make_map_object(animated_set, 20, 20)};
    map.objects[0].flags = object_targetable;
    ASSERT_EQ(enter_place(plain_place, map), 1);
    EXPECT_EQ(map_object_count, 3);
    EXPECT_EQ(map_objects[0].frame_delay, 0);
    EXPECT_EQ(map_objects[0].frame, 0);
    for (const i32 i : {1, 2}) {
        EXPECT_EQ(map_objects[i].frame_delay, animated_delay);
        // Animated objects start at a random frame below creature_frames. Their two flame frames
        // are drawn from flame_ranges rows 1 and 5.
        EXPECT_LT(map_objects[i].frame, creature_frames);
        EXPECT_GE(map_objects[i].flame_frames[0], flame_ranges[1][0]);
        EXPECT_LE(map_objects[i].flame_frames[0], flame_ranges[1][1]);
        EXPECT_GE(map_objects[i].flame_frames[1], flame_ranges[5][0]);
        EXPECT_LE(map_objects[i].flame_frames[1], flame_ranges[5][1]);
    }
    // Both sets were queued and are loaded now; the objects wait to be
    // counted by the drawing.
    EXPECT_EQ(sprite_set_refs[still_set], 0);
    EXPECT_EQ(sprite_set_refs[animated_set], 0);
    // The sets were only queued at entry, so no references were counted yet. Each object carries
    // object_uncounted alongside its own flags.
    EXPECT_EQ(map_objects[0].flags, object_targetable | object_uncounted);
    EXPECT_TRUE(map_objects[2].flags & object_uncounted);
    // Next time the sets are in memory: each object counts its own at once.
    ASSERT_EQ(enter_place(plain_place, map), 1);
    // On the second entry both sets are already in memory: each of the two animated objects adds
    // one reference, and the uncounted flag is never set.
    EXPECT_EQ(sprite_set_refs[animated_set], 2);
    EXPECT_EQ(map_objects[0].flags, object_targetable);
}

TEST_F(EnterLocation, AtMost999ObjectsAreTaken) {
    location_map_contents map = blank_map();
    // The map lists 1000 objects, but only 999 are taken.
    map.objects.assign(1000, fixture::make_map_object(still_set, 0, 0));
    ASSERT_EQ(enter_place(plain_place, map), 1);
    EXPECT_EQ(map_object_count, 999);
}

TEST_F(EnterLocation, APoolWithoutRoomForTheSetsFailsTheEntry) {
    location_map_contents map = blank_map();
    map.objects = {fixture::make_map_object(animated_set, 0, 0)};
    // The allocation leaves half of object_data_bytes free, too little for the set. The entry
    // fails with 0 and no quit, unlike a damaged map.
    ASSERT_GE(pool_alloc(pool_free_bytes - object_data_bytes / 2), 0);
    EXPECT_EQ(enter_place(plain_place, map), 0);
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(sprite_set_address(animated_set), nullptr);
}

TEST_F(EnterLocation, TheVillageOfThePlaceIsTheCurrentOneAndTheScripts) {
    add_group(1, village_place, 20, 1, {100, 60, 110, 70});
    village& v = add_village(village_place, 1);
    // An all-zero slot 0 is a house being started; the cells marked with zone 1 below become
    // blocked.
    v.slots[0] = {0, 0, 0, 0, 0};  // a house being started: its zone is blocked
    location_map_contents map = blank_map();
    map.objects = {fixture::make_map_object(still_set, 0, 0)};
    map.mark_cells(30, 30, 32, 32, 1u << cell_zone_shift);
    ASSERT_EQ(enter_place(village_place, map), 1);
    EXPECT_EQ(current_village, &v);
    EXPECT_EQ(script_village, &v);
    EXPECT_TRUE(cell_at(31, 31) & cell_blocked);
    // Entering a place without a village clears both the current village and the script's village.
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(current_village, nullptr);
    EXPECT_EQ(script_village, nullptr);
}

// The ship's exit marks its cells, and the ship is drawn, only while the
// ship lies here, or lies nowhere while the pier stands or is being built.
TEST_F(EnterLocation, TheShipAndItsExit) {
    const struct {
        const char* what;
        i32 ship;
        i8 pier_state;
        i16 pier_timer;
        bool here;
    } cases[] = {
        {"moored here", village_place, 0, 0, true},
        {"moored elsewhere", 6, 3, 0, false},
        {"at sea", -1, 3, 0, false},
        {"nowhere, pier standing", 0, 3, 0, true},
        {"nowhere, pier being built", 0, 0, 5, true},
        {"nowhere, no pier", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        add_group(1, village_place, 20, 1);
        village& v = add_village(village_place, 1);
        v.slots[5] = {-1, c.pier_state, 0, 0, c.pier_timer};
        // An exit zone whose target is -2 belongs to the ship and covers rows 10 to 11, columns 10
        // to 12. The ordinary exit to plain_place is marked in every case.
        add_exit_zone(village_place, -2, 10, 10, 11, 12);
        add_exit_zone(village_place, plain_place, 20, 20, 20, 20);
        ship_location = c.ship;
        location_map_contents map = blank_map();
        map.statics = {fixture::make_static_sprite(1, 0, 0)};
        ASSERT_EQ(enter_place(village_place, map), 1);
        EXPECT_EQ((cell_at(10, 10) & cell_exit) != 0, c.here);
        EXPECT_EQ((cell_at(11, 12) & cell_exit) != 0, c.here);
        EXPECT_TRUE(cell_at(20, 20) & cell_exit);
        // When the ship is here it is added after the map's single static sprite, at the
        // location's ship_x, with palette 512 * (ship_sprite % 8).
        EXPECT_EQ(static_sprite_count, c.here ? 2 : 1);
        if (c.here) {
            EXPECT_EQ(static_sprites[1].sprite, static_cast<u32>(ship_sprite));
            EXPECT_EQ(i32{static_sprites[1].x}, i32{locations[village_place].ship_x});
            EXPECT_EQ(static_sprites[1].palette, 512u * (ship_sprite % 8));
            EXPECT_NE(static_sprite_pictures[1], nullptr);
        }
    }
}

TEST_F(EnterLocation, ExitZonesMarkOnlyTheirPartOfThisMap) {
    // Zones take a first row and column, then a last row and column.
    add_exit_zone(plain_place, 8, 250, 150, 400, 300);
    add_exit_zone(plain_place, 8, 30, 30, 20, 40);  // rows the wrong way round: nothing
    add_exit_zone(plain_place + 1, 8, 40, 40, 41, 41);
    ASSERT_EQ(enter_place(plain_place), 1);
    i32 marked = 0;
    for (i32 row = 0; row < cell_rows; ++row)
        for (i32 col = 0; col < cell_cols; ++col)
            if (cell_at(row, col) & cell_exit) ++marked;
    // The first zone is clipped to the map: rows 250 to 255 and columns 150 to 159 give 6 * 10 =
    // 60 cells. The reversed zone and the other place's zone add none.
    EXPECT_EQ(marked, 6 * 10);
    EXPECT_TRUE(cell_at(255, 159) & cell_exit);
    EXPECT_TRUE(cell_at(250, 150) & cell_exit);
}

TEST_F(EnterLocation, ThePlacesPilesAreTakenUnlessRestoring) {
    add_world_pile(plain_place, 60, 60, {test_support::new_item(0, 10)});
    add_world_pile(plain_place + 1, 60, 60, {test_support::new_item(0, 10)});
    location_pile_count = 0;
    // The third argument marks a restore, so no pile is taken and no cell gets the pile flag.
    ASSERT_EQ(enter_place(plain_place, blank_map(), 1), 1);
    EXPECT_EQ(location_pile_count, 0);
    EXPECT_FALSE(cell_at(60, 60) & cell_pile);
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(location_pile_count, 1);
    // Only this place's pile is taken, and it keeps template 0 and its cell (60, 60). The other
    // place's pile is ignored.
    EXPECT_EQ(i32{location_piles[0].template_index}, 0);
    EXPECT_TRUE(cell_at(60, 60) & cell_pile);
}

// A used-up respawning template stamped -1 (emptied at tick 0 to 359)
// comes back once -360 + game_ticks reaches 5400.
TEST_F(EnterLocation, ARespawningPileComesBackAfterItsWait) {
    // With the -1 stamp standing for -360, 5759 gives 5399, one short of 5400, while 5760 reaches
    // it exactly.
    for (const auto& [ticks, back] : {std::pair{5759, false}, {5760, true}}) {
        SCOPED_TRACE(ticks);
        reset_world();
        ground_pile& tpl = add_world_pile(plain_place, 60, 60, {test_support::new_item(0, 10)});
        tpl.script = pile_respawning;
        tpl.x = tpl.y = -1;
        game_ticks = ticks;
        ASSERT_EQ(enter_place(plain_place), 1);
        EXPECT_EQ(location_pile_count, back ? 1 : 0);
    }
}

TEST_F(EnterLocation, WithTheArrivalsPictureUpTheGameShowsIt) {
    test_support::picture_sizes pictures;
    // Registers a 40 by 20 picture under number 230 for the arrival picture to use.
    pictures.add(230, 40, 20).install();
    picture_shown = 1;
    empty_draw_lists();
    ASSERT_EQ(enter_place(plain_place), 1);
    EXPECT_EQ(game_mode, mode_location_picture);
    // Exactly one image is queued, at (517, 710), with its clip edges at 1023 and 767.
    ASSERT_EQ(image_list_count, 1);
    EXPECT_EQ(image_list[0].x, 517);
    EXPECT_EQ(image_list[0].y, 710);
    EXPECT_EQ(image_list[0].clip_x1, 1023);
    EXPECT_EQ(image_list[0].clip_y1, 767);
}

}  // namespace

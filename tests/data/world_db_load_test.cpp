// The world database and the script file of a new or loaded game, the
// reload of the fixed sounds with the hero's class sounds, and the flames.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "data/pool.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "shell/creation.h"
#include "shell/winmain.h"
#include "support/flames_res_writer.h"
#include "support/sounds_res_writer.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "support/world_db_writer.h"

namespace {

using fixture::bytes;

// SetUp starts the game once and writes QUESTS.RES from the default quests; hero_backup is zeroed,
// so body type 0 picks GAME.0 unless a test sets another.
class WorldDatabase : public fixture::data_files_test {
protected:
    fixture::world_db_contents world;
    fixture::quests_res_contents quests;
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_TRUE(fixture::write_startup_set(dir()));
        ASSERT_EQ(start_up(), 1);
        ASSERT_TRUE(fixture::write_quests_res(dir(), quests));
        std::memset(&hero_backup, 0, sizeof hero_backup);
        glowing_flames = 0;
    }
    // Writes the database with a marker naming its number in the hero's money.
    void write_world(i32 number) {
        // The money value shows which GAME.n load_world read, for example 1002 for GAME.2.
        world.units[0].money = 1000 + number;
        ASSERT_TRUE(fixture::write_world_db(dir(), number, world));
    }
};

TEST_F(WorldDatabase, TheFileIsChosenByTheBackupHerosBodyType) {
    for (i32 n = 0; n < 4; ++n) write_world(n);
    // Body types 0 to 3 pick GAME.0 to GAME.3; any other type, including negative ones, falls back
    // to GAME.0, as the money value 1000 shows.
    const struct {
        i8 body_type;
        i32 file;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}, {6, 0}, {9, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.body_type));
        hero_backup.body_type = c.body_type;
        ASSERT_EQ(load_world(hero_backup.body_type), 1);
        EXPECT_EQ(i32{units[0].money}, 1000 + c.file);
    }
}

TEST_F(WorldDatabase, EveryBlockLandsInItsArray) {
    // The values sit at or near an array's end, and at the start for condition_words, so a block
    // read to the wrong place or cut short would miss them.
    world.items[8191].type = 11;
    world.groups[254].location_id = 1000;
    world.piles[999].money = -5;
    world.exit_zones[349].last_col = 77;
    world.units[1999].scale = 3;
    world.villages[19].tax_level = 2;
    world.raider_parties[9].held_location = 42;
    quests.dialogue_graph[15999].text = 7;
    quests.text_table[5999].voice = 8;
    quests.program_words[9999] = 9;
    quests.condition_words[0] = 10;
    quests.dialogue_starts[299] = 11;
    quests.text_pool[358399] = 'z';
    quests.quest_states[299].text = 12;
    write_world(0);
    // QUESTS.RES is written again because the quest arrays changed after SetUp wrote it.
    ASSERT_TRUE(fixture::write_quests_res(dir(), quests));
    ASSERT_EQ(load_world(hero_backup.body_type), 1);
    EXPECT_EQ(items[8191].type, 11);
    EXPECT_EQ(groups[254].location_id, 1000);
    EXPECT_EQ(i16{world_piles[999].money}, -5);
    EXPECT_EQ(exit_zones[349].last_col, 77);
    EXPECT_EQ(units[1999].scale, 3);
    EXPECT_EQ(villages[19].tax_level, 2);
    EXPECT_EQ(raider_parties[9].held_location, 42);
    EXPECT_EQ(dialogue_graph[15999].text, 7);
    EXPECT_EQ(text_table[5999].voice, 8u);
    EXPECT_EQ(program_words[9999], 9u);
    EXPECT_EQ(condition_words[0], 10u);
    EXPECT_EQ(dialogue_starts[299], 11);
    EXPECT_EQ(text_pool[358399], 'z');
    EXPECT_EQ(quest_states[299].text, 12);
}

TEST_F(WorldDatabase, PilesAndExitZonesAreCountedUpToTheFirstFreeRecord) {
    const struct {
        i32 used_piles, used_zones;  // leading records in use; the one after is free
    } cases[] = {{2, 0}, {0, 3}, {1000, 350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.used_piles) + " " + std::to_string(c.used_zones));
        // A pile with location 0 is free and an exit zone with target 0 is free, while used zones
        // have -1; with 1000 and 350, i never equals the used count, so the count covers the whole
        // array.
        for (i32 i = 0; i < 1000; ++i) world.piles[i].location = i == c.used_piles ? 0 : 7;
        for (i32 i = 0; i < 350; ++i) world.exit_zones[i].target = static_cast<i8>(i == c.used_zones ? 0 : -1);
        write_world(0);
        ASSERT_EQ(load_world(hero_backup.body_type), 1);
        // Trace of {2, 0}: piles 0 and 1 are used and pile 2 is free, giving 2; zone 0 is free,
        // giving 0.
        EXPECT_EQ(world_pile_count, c.used_piles);
        EXPECT_EQ(exit_zone_count, c.used_zones);
    }
}

TEST_F(WorldDatabase, MissingOrShortFilesStopTheGame) {
    write_world(0);
    const struct {
        const char* file;
        bool cut;  // else removed
        const char* message;
    } cases[] = {
        {"QUESTS.RES", true, "Bad file QUESTS.RES"},
        {"QUESTS.RES", false, "File QUESTS.RES not found"},
        {"GAME.0", true, "Bad file GAME.0"},
        {"GAME.0", false, "File with game resources not found (GAME.0)"},
    };
    // The cases run in order on the same files; the GAME.0 cases run with QUESTS.RES already
    // removed, yet their messages name GAME.0, so the database is checked first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::filesystem::path path = std::filesystem::path(dir()) / c.file;
        if (c.cut) std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
        else std::filesystem::remove(path);
        // Cleared before each load because each case ends in a stop.
        quit_requested = 0;
        EXPECT_EQ(load_world(hero_backup.body_type), 0);
        EXPECT_STREQ(exit_message, c.message);
        EXPECT_EQ(exit_code, exit_code_fatal);
    }
}

TEST_F(WorldDatabase, AShortDatabaseLeavesTheWorldArraysAsTheyWere) {
    bytes file = fixture::world_db_bytes(world);
    file.pop_back();
    fixture::write_file(dir(), "GAME.0", file);
    // A marker that the short load must leave in place: the file is refused before any array is
    // overwritten.
    units[0].money = 77;
    EXPECT_EQ(load_world(hero_backup.body_type), 0);
    EXPECT_EQ(i32{units[0].money}, 77);
}

TEST_F(WorldDatabase, TheFixedSoundsAreReloadedWithTheHerosClassSounds) {
    fixture::archive_entries sounds;
    for (const i32 id : {0, 87, 300, 1208, 1211, 1212}) sounds[id] = fixture::pcm_bytes(4, static_cast<u8>(id));
    ASSERT_TRUE(fixture::write_sounds_res(dir(), sounds));
    // SOUNDS.RES was rewritten after SetUp's start, so a new pool and a second start_up are needed
    // to read it.
    ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
    ASSERT_EQ(start_up(), 1);
    sound_fill_location = sound_fill_fixed;
    // Sound 300 is loaded as a location sound so that the reload can be seen to drop it.
    queue_sound_load(300);
    load_queued_sound();
    ASSERT_NE(sound_pointers[300], nullptr);
    write_world(2);
    hero_backup.body_type = 2;
    // Body type 2 selects GAME.2 and, with it, the class sounds of this hero among the fixed
    // sounds.
    ASSERT_EQ(load_world(hero_backup.body_type), 1);
    // Four-byte sounds lie back to back, 0 and 87 and then class sounds 1208 and 1211, 16 bytes in
    // all.
    EXPECT_EQ(sound_pointers[0], sound_memory);
    EXPECT_EQ(sound_pointers[87], sound_memory + 4);
    EXPECT_EQ(sound_pointers[1208], sound_memory + 8);
    EXPECT_EQ(sound_pointers[1211], sound_memory + 12);
    EXPECT_EQ(sound_pointers[1212], nullptr);  // the next class's
    EXPECT_EQ(sound_pointers[300], nullptr);   // the location's sounds are dropped
    EXPECT_EQ(sound_fill_fixed, sound_memory + 16);
    // The next location sound goes above the class sounds, not over them.
    EXPECT_EQ(sound_fill_location, sound_fill_fixed);
    queue_sound_load(300);
    load_queued_sound();
    EXPECT_EQ(sound_pointers[300], sound_memory + 16);
    // After 300 is placed above the fixed fill, sound 1211's first byte is still its own.
    EXPECT_EQ(sound_pointers[1211][0], sounds[1211][0]);
}

// ---------------------------------------------------------------- flames

u16 first_pixel(const rle_sprite* frame) {
    // Reads the u16 at byte 4 + 2 * height + 1 of the frame, which is byte 9 for a height of 2.
    const u8* p = reinterpret_cast<const u8*>(frame);
    return load_u16(p + 4 + 2 * frame->height + 1);
}

TEST_F(WorldDatabase, FlameFramesAreStoredConvertedOrGlowingAsTheSettingsSay) {
    fixture::flames_res_contents flames;
    // Frame 0 is 2×2 of 0x7FFF and frames 1 to 73 are 1×1 of 0x4210, 74 frames in all.
    flames.frames = {fixture::solid_sprite16(2, 2, 0x7FFF)};
    flames.frames.resize(74, fixture::solid_sprite16(1, 1, 0x4210));
    ASSERT_TRUE(fixture::write_flames_res(dir(), flames));
    const struct {
        i32 format, glowing;
    } cases[] = {{15, 0}, {16, 0}, {16, 1}, {15, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " glowing " + std::to_string(c.glowing));
        pixel_format = c.format;
        glowing_flames = c.glowing;
        // Plain frames: as stored in 5:5:5, converted in 5:6:5; glowing ones
        // shaded for the display's format.
        const u16 expected = c.glowing ? glow_colour(0x7FFF) : (c.format == 16 ? 0xFFDF : 0x7FFF);
        ASSERT_EQ(load_flames(), 1);
        ASSERT_NE(flame_frames[0], nullptr);
        // Frame 0 begins the block and frame 73 follows 73 frames with no gaps in every format, so
        // a converted frame keeps its size.
        EXPECT_EQ(flame_frames[0], reinterpret_cast<const rle_sprite*>(flame_block));
        EXPECT_EQ(first_pixel(flame_frames[0]), expected);
        EXPECT_EQ(reinterpret_cast<const u8*>(flame_frames[73]) - flame_block,
                  static_cast<long>(flames.frames[0].size() + 72 * flames.frames[1].size()));
    }
}

TEST_F(WorldDatabase, AFlameFrameNotWholeWithinItsLengthIsNoFrame) {
    fixture::flames_res_contents flames;
    // The middle frame's six bytes fall short of what it describes, so it becomes null while frame
    // 2 still loads.
    flames.frames = {fixture::solid_sprite16(1, 1, 1), bytes{3, 0, 3, 0, 50, 0}, fixture::solid_sprite16(1, 1, 2)};
    ASSERT_TRUE(fixture::write_flames_res(dir(), flames));
    ASSERT_EQ(load_flames(), 1);
    EXPECT_EQ(flame_frames[1], nullptr);
    ASSERT_NE(flame_frames[2], nullptr);
    EXPECT_EQ(first_pixel(flame_frames[2]), 2);
}

TEST_F(WorldDatabase, AFlameFrameTooLargeForTheBlockIsSkippedAndTheNextReadWhereItStarts) {
    fixture::flames_res_contents flames;
    bytes huge = fixture::solid_sprite16(1, 1, 1);
    // One byte more than flame_block_size, so it cannot fit.
    huge.resize(flame_block_size + 1, 0);
    flames.frames = {huge, fixture::solid_sprite16(1, 1, 0x1234)};
    ASSERT_TRUE(fixture::write_flames_res(dir(), flames));
    // In format 15 the stored 0x1234 comes out unchanged.
    pixel_format = 15;
    ASSERT_EQ(load_flames(), 1);
    EXPECT_EQ(flame_frames[0], nullptr);
    // The skipped frame took no room, so the next frame starts the block and is read from its own
    // place in the file.
    ASSERT_EQ(flame_frames[1], reinterpret_cast<const rle_sprite*>(flame_block));
    EXPECT_EQ(first_pixel(flame_frames[1]), 0x1234);
}

TEST_F(WorldDatabase, MissingOrShortFlamesStopTheGame) {
    // SetUp wrote no FLAMES.RES, so the first call finds no file.
    EXPECT_EQ(load_flames(), 0);
    EXPECT_STREQ(exit_message, "No file FLAMES.RES");
    bytes file = fixture::flames_res_bytes({});
    file.pop_back();
    fixture::write_file(dir(), "FLAMES.RES", file);
    // The stop flag, the pool and the start-up are renewed before the short file is tried.
    quit_requested = 0;
    ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(load_flames(), 0);
    EXPECT_STREQ(exit_message, "Bad file FLAMES.RES");
}

}  // namespace

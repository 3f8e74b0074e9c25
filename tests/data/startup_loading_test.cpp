// Start-up loading: the run-long archives, the fixed pool blocks, the save
// names, and GRAPH.RES, DOLL.RES, HEROES.RES, LIGHTS.RES and OBJECTS.RES.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/pool.h"
#include "data/save_slots.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/colour_tables.h"
#include "gfx/frame_buffer.h"
#include "gfx/tint.h"
#include "items/held_item.h"
#include "base/cp866.h"
#include "shell/creation.h"
#include "shell/input.h"
#include "shell/winmain.h"
#include "support/doll_res_writer.h"
#include "support/graph_res_writer.h"
#include "support/heroes_res_writer.h"
#include "support/lights_res_writer.h"
#include "support/objects_res_writer.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "support/unit_records.h"
#include "units/units.h"

namespace {

using fixture::bytes;

// Each test starts from the smallest file set that start_up accepts, written into the test's own
// folder after the unit records are reset.
class StartupLoading : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        // The hero is the player's group's leader: a group left by another
        // test would move him.
        test_support::reset_unit_records();
        ASSERT_TRUE(fixture::write_startup_set(dir()));
    }
    // Shortens a data file by cut bytes from its end.
    void truncate(const std::string& name, std::size_t cut) {
        const std::filesystem::path path = std::filesystem::path(dir()) / name;
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - cut);
    }
    // After a fatal stop, besides the message and the code, the pool is released, the sound and
    // object archives are closed, and the cursors are gone.
    void expect_stopped_with(const char* message) {
        EXPECT_STREQ(exit_message, message);
        EXPECT_EQ(exit_code, exit_code_fatal);
        EXPECT_EQ(pool_base, nullptr);  // released by the stop
        EXPECT_EQ(sounds_res_file, -1);
        EXPECT_EQ(objects_res_file, -1);
        EXPECT_EQ(cursor_images[0], nullptr);
    }
};

TEST_F(StartupLoading, TheSmallestSetLoadsAndResetsTheStartState) {
    // Left-over state as from an earlier run; start_up must put each value back to its start
    // value.
    cursor_mode = cursor_item_held;
    sprite_set_refs[5] = 3;
    tinted_palette_tags[3] = 99;
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(cursor_backing_x, 512);
    EXPECT_EQ(cursor_backing_y, 384);
    EXPECT_EQ(cursor_mode, cursor_plain);
    // The player's group is the first group and the hero is the first unit, which is why SetUp
    // resets the unit records.
    EXPECT_EQ(player_group, &groups[0]);
    EXPECT_EQ(hero, &units[0]);
    EXPECT_EQ(sprite_set_refs[5], -1);
    EXPECT_EQ(tinted_palette_tags[3], 0u);
    EXPECT_EQ(palette_block, graph_colour_block);
    EXPECT_NE(sound_memory, nullptr);
    EXPECT_NE(screen_block, nullptr);
    EXPECT_NE(flame_block, nullptr);
    EXPECT_GE(sounds_res_file, 0);
    EXPECT_GE(voices_res_file, 0);
    EXPECT_GE(objects_res_file, 0);
    for (const rle_sprite16* cursor : cursor_images) EXPECT_NE(cursor, nullptr);
    EXPECT_EQ(object_directory_length, 0);  // the first offset is negative: no header read
    EXPECT_EQ(human_frame_count, 0);
    // With the smallest set's HEROES.RES and DOLL.RES, no hero frame and no doll sprite is loaded.
    EXPECT_EQ(doll_sprite(0), nullptr);
}

TEST_F(StartupLoading, AMissingFileStopsTheStartNamingIt) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"SOUNDS.RES", "No file SOUNDS.RES"},   {"HEDRAN2/VOICES.RES", "No file VOICES.RES"},
        {"GRAPH.RES", "No file GRAPH.RES"},     {"DOLL.RES", "No file DOLL.RES"},
        {"HEROES.RES", "No file HEROES.RES"},   {"LIGHTS.RES", "No file LIGHTS.RES"},
        {"OBJECTS.RES", "No file OBJECTS.RES"},
    };
    // VOICES.RES lives in the HEDRAN2 folder, yet the message names the file alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The set is written whole again for each row, since the previous row removed a file, and
        // the pool is made again because the stop released it.
        ASSERT_TRUE(fixture::write_startup_set(dir()));
        std::filesystem::remove(std::filesystem::path(dir()) / c.file);
        quit_requested = 0;
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        EXPECT_EQ(start_up(), 0);
        expect_stopped_with(c.message);
    }
}

TEST_F(StartupLoading, AFileShorterThanItsLayoutStopsTheStartNamingIt) {
    const struct {
        const char* file;
        std::size_t cut;
        const char* message;
    } cases[] = {
        {"SOUNDS.RES", 1, "Bad file SOUNDS.RES"},    {"HEDRAN2/VOICES.RES", 8, "Bad file VOICES.RES"},
        {"GRAPH.RES", 1, "Bad file GRAPH.RES"},      {"GRAPH.RES", 8000, "Bad file GRAPH.RES"},
        {"DOLL.RES", 1, "Bad file DOLL.RES"},        {"HEROES.RES", 1, "Bad file HEROES.RES"},
        {"LIGHTS.RES", 1, "Bad file LIGHTS.RES"},    {"OBJECTS.RES", 1, "Bad file OBJECTS.RES"},
    };
    // One byte off the end is enough to fail each layout; GRAPH.RES is also cut by 8000 bytes,
    // well before its end, and VOICES.RES is cut by 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " cut " + std::to_string(c.cut));
        ASSERT_TRUE(fixture::write_startup_set(dir()));
        truncate(c.file, c.cut);
        quit_requested = 0;
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        EXPECT_EQ(start_up(), 0);
        expect_stopped_with(c.message);
    }
}

// Only regular files are read: a folder or a named pipe by a data file's
// name is a bad file, and a pipe never holds up the start waiting for a
// writer. Each row alternates the two.
TEST_F(StartupLoading, ANameThatIsNoRegularFileStopsTheStartNamingIt) {
    const struct {
        const char* file;
        i32 (*load)();  // null: the start-up itself
        const char* message;
    } cases[] = {
        {"SOUNDS.RES", nullptr, "Bad file SOUNDS.RES"},
        {"HEDRAN2/VOICES.RES", nullptr, "Bad file VOICES.RES"},
        {"HEDRAN2.SAV", nullptr, "Bad file HEDRAN2.SAV"},
        {"GRAPH.RES", nullptr, "Bad file GRAPH.RES"},
        {"DOLL.RES", nullptr, "Bad file DOLL.RES"},
        {"HEROES.RES", nullptr, "Bad file HEROES.RES"},
        {"LIGHTS.RES", nullptr, "Bad file LIGHTS.RES"},
        {"OBJECTS.RES", nullptr, "Bad file OBJECTS.RES"},
        {"FLAMES.RES", load_flames, "Bad file FLAMES.RES"},
        {"GAME.0", [] { return load_world(0); }, "Bad file GAME.0"},
        {"INTERF.RES", load_interf_res, "Bad file INTERF.RES"},
        {"MENU.RES", load_menu_screen, "Bad file MENU.RES"},
    };
    // pipe flips before each row, so the first row, SOUNDS.RES, is a named pipe, the second a
    // folder, and so on.
    bool pipe = false;
    for (const auto& c : cases) {
        pipe = !pipe;
        SCOPED_TRACE(std::string(c.file) + (pipe ? " as a named pipe" : " as a folder"));
        ASSERT_TRUE(fixture::write_startup_set(dir()));
        const std::filesystem::path path = std::filesystem::path(dir()) / c.file;
        // The regular file that the set wrote is removed first, so that the pipe or folder can
        // take its name.
        std::filesystem::remove(path);
        if (pipe) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else ASSERT_TRUE(std::filesystem::create_directory(path));
        quit_requested = 0;
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        std::memset(&hero_backup, 0, sizeof hero_backup);
        // Rows with a loader need a start-up that succeeds first; the stop then comes from that
        // loader alone.
        if (c.load == nullptr) {
            EXPECT_EQ(start_up(), 0);
        } else {
            ASSERT_EQ(start_up(), 1);
            EXPECT_EQ(c.load(), 0);
        }
        expect_stopped_with(c.message);
        // Removed so that the next row's write_startup_set can put a regular file back under this
        // name.
        std::filesystem::remove(path);
    }
}

// The settings file is checked too: a named pipe by its name asks for a stop with a bad-file
// message.
TEST_F(StartupLoading, ASettingsNameThatIsNoRegularFileIsABadFile) {
    const std::filesystem::path path = std::filesystem::path(dir()) / "HEDRAN25.CFG";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    load_settings();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_STREQ(exit_message, "Bad file HEDRAN25.CFG");
    EXPECT_EQ(difficulty, 1);  // the defaults stand
}

TEST_F(StartupLoading, APoolTooSmallForTheFixedBlocksStopsTheStart) {
    // 5,000,000 bytes are not enough for the blocks that start-up reserves for the whole run.
    ASSERT_EQ(create_pool(5000000), 5000000u);
    EXPECT_EQ(start_up(), 0);
    expect_stopped_with("Not enough memory for the game data");
}

TEST_F(StartupLoading, AStopAskedForWhileTheDisplayOpenedKeepsItsMessage) {
    // A stop has already been asked for, as if while the display opened; start_up then fails and
    // keeps the first message instead of writing its own.
    exit_program("Bad file PICS\\INTRO.RES", exit_code_fatal);
    ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
    EXPECT_EQ(start_up(), 0);
    EXPECT_STREQ(exit_message, "Bad file PICS\\INTRO.RES");
}

// ---------------------------------------------------------------- save names

TEST_F(StartupLoading, WithoutTheNamesFileEverySlotIsEmpty) {
    // The smallest set has no HEDRAN2.SAV, so no slot is chosen and every slot holds the
    // placeholder name.
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(save_slot, -1);
    static constexpr auto empty = "Пустая строка"_cp866;
    for (const char* name : save_slot_names) EXPECT_STREQ(name, empty.bytes);
}

TEST_F(StartupLoading, TheNamesFileGivesTheNamesItHoldsWhole) {
    // 480 bytes at 50 bytes a name: nine whole names in 450 bytes, and only 30 bytes of the tenth.
    bytes names(500 - 20, 0);
    std::memcpy(names.data(), "first", 5);
    std::memset(names.data() + 50, 'x', 50);  // no end within its 50 bytes
    fixture::write_file(dir(), "HEDRAN2.SAV", names);
    ASSERT_EQ(start_up(), 1);
    // When a names file is present, slot 0 becomes the current one.
    EXPECT_EQ(save_slot, 0);
    EXPECT_STREQ(save_slot_names[0], "first");
    // Fifty 'x' with no end give 49 characters: the name's last byte is given up to end the
    // string.
    EXPECT_EQ(std::strlen(save_slot_names[1]), 49u);
    EXPECT_STREQ(save_slot_names[2], "");
    static constexpr auto empty = "Пустая строка"_cp866;
    EXPECT_STREQ(save_slot_names[9], empty.bytes);  // the short file ends inside it
}

// ---------------------------------------------------------------- GRAPH.RES

fixture::graph_res_contents graph_with_colours() {
    // Colours are indexed as palette times 256 plus colour, each stored as 555.
    fixture::graph_res_contents graph;
    graph.colours[11 * 256 + 2] = 0x7C1F;  // tile palette 0, colour 2: red 31, green 0, blue 31
    graph.colours[11 * 256 + 3] = 0x03E5;  // green 31, blue 5
    graph.colours[1 * 256 + 4] = 0x7FFF;
    graph.cursors = {fixture::solid_sprite16(2, 1, 0x03E0)};
    // A 16-bit cursor sprite, and two sprites paired with palette offsets 512 and 1024; the
    // second, 3 by 2, is the one the directory test reads at index 1.
    graph.sprites = {{512, fixture::solid_sprite16(1, 1, 0)}, {1024, objects_res::rle_sprite8_bytes(3, 2, 9)}};
    return graph;
}

TEST_F(StartupLoading, GraphColoursAndCursorsAreInTheDisplayFormatTileComponentsAsStored) {
    // Both display formats are tried: 16 is 565, so the stored 555 colours are converted, while 15
    // keeps them as stored.
    for (const i32 format : {16, 15}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(fixture::write_graph_res(dir(), graph_with_colours()));
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        ASSERT_EQ(start_up(format), 1);
        const bool is_565 = format == 16;
        // Worked: 0x7FFF has green 31, which becomes 62 in 565, giving 0xFFDF; 0x03E5 (green 31,
        // blue 5) becomes 0x07C0 plus 5, which is 0x07C5.
        EXPECT_EQ(graph_colour_block[1].colour[4], is_565 ? 0xFFDF : 0x7FFF);
        EXPECT_EQ(graph_colour_block[11].colour[3], is_565 ? 0x07C5 : 0x03E5);
        // Tile components stay 5-bit and are stored as blue, green, red, then a zero byte,
        // whatever the format.
        const u8 expect2[4] = {31, 0, 31, 0}, expect3[4] = {5, 31, 0, 0};
        EXPECT_EQ(std::memcmp(tile_component_palettes[0][2], expect2, 4), 0);
        EXPECT_EQ(std::memcmp(tile_component_palettes[0][3], expect3, 4), 0);
        const u8* cursor_pixel = sprite_bytes(cursor_images[0]) + 4 + 2 + 1;
        // The cursor's green 0x03E0 becomes 0x07C0 in 565, like the palette colours.
        EXPECT_EQ(load_u16(cursor_pixel), is_565 ? 0x07C0 : 0x03E0);
        // Closed so that the next format's start-up can open the archives anew.
        close_run_archives();
    }
}

TEST_F(StartupLoading, GraphSpritesAreFoundThroughTheDirectoryAndCheckedAgainstTheData) {
    ASSERT_TRUE(fixture::write_graph_res(dir(), graph_with_colours()));
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(sprite_directory[1].palette_offset, 1024u);
    const rle_sprite8* sprite = graph_sprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    // Three bytes before the end of the data cannot hold the 3 by 2 picture, so the lookup refuses
    // it.
    sprite_directory[1].offset = sprite_data_size - 3;  // a picture running past the data
    EXPECT_EQ(graph_sprite(1), nullptr);
    EXPECT_EQ(graph_sprite(1000), nullptr);
    EXPECT_EQ(graph_sprite(-1), nullptr);
}

TEST_F(StartupLoading, ACursorNotWholeWithinItsLengthIsNoCursor) {
    fixture::graph_res_contents graph;
    // An empty sprite, then five bytes that do not hold a whole cursor; only that second entry is
    // left null.
    graph.cursors = {fixture::empty_sprite(), bytes{4, 0, 4, 0, 9}};
    ASSERT_TRUE(fixture::write_graph_res(dir(), graph));
    ASSERT_EQ(start_up(), 1);
    EXPECT_NE(cursor_images[0], nullptr);
    EXPECT_EQ(cursor_images[1], nullptr);
    EXPECT_NE(cursor_images[2], nullptr);
}

// ---------------------------------------------------------------- DOLL.RES

TEST_F(StartupLoading, DollPalettesAreConvertedTo555OnceAndKeptIn565) {
    fixture::doll_res_contents doll;
    doll.pictures.resize(2);
    // DOLL.RES palettes are stored as 565: white is 0xFFFF and pure green is 0x07E0.
    doll.pictures[0].palette565[1] = 0xFFFF;
    doll.pictures[0].picture = objects_res::rle_sprite8_bytes(2, 2, 1);
    doll.pictures[1].palette565[1] = 0x07E0;
    doll.pictures[1].picture = objects_res::rle_sprite8_bytes(1, 1, 1);
    for (const i32 format : {16, 15}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(fixture::write_doll_res(dir(), doll));
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        ASSERT_EQ(start_up(format), 1);
        ASSERT_NE(doll_palette(1), nullptr);
        // For format 15 each colour is converted once: 0xFFFF to 0x7FFF, and green 63 in 0x07E0 to
        // green 31 in 0x03E0.
        EXPECT_EQ(doll_palette(0)->colour[1], format == 16 ? 0xFFFF : 0x7FFF);
        EXPECT_EQ(doll_palette(1)->colour[1], format == 16 ? 0x07E0 : 0x03E0);
        ASSERT_NE(doll_sprite(0), nullptr);
        EXPECT_EQ(doll_sprite(0)->width, 2);
        EXPECT_EQ(doll_palette(2), nullptr);  // past the end of the list
        close_run_archives();
    }
}

// Pictures may follow each other at any offset; a palette at an odd one is
// read from an aligned copy, converted like the others.
TEST_F(StartupLoading, ADollPictureAtAnOddOffsetKeepsItsPaletteAndPicture) {
    const fixture::bytes sprite = objects_res::rle_sprite8_bytes(3, 1, 1);
    fixture::bytes data(1, 0);  // one byte before the picture: its offset is 1
    // 256 palette entries of two bytes, with colour 2 green, right after the pad byte, so the
    // palette starts at an odd offset in the data.
    for (i32 i = 0; i < 256; ++i) fixture::put_u16(data, i == 2 ? 0x07E0 : 0);
    fixture::append(data, sprite);
    fixture::bytes file;
    // The file is the data's size, then the table of doll_picture_count offsets with only picture
    // 0 set and the others -1, then the data.
    fixture::put_u32(file, static_cast<u32>(data.size()));
    std::vector<i32> offsets(doll_picture_count, -1);
    offsets[0] = 1;
    fixture::append(file, fixture::record_bytes(offsets.data(), offsets.size()));
    fixture::append(file, data);
    for (const i32 format : {16, 15}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(fixture::write_file(dir(), "DOLL.RES", file));
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        ASSERT_EQ(start_up(format), 1);
        const palette16* palette = doll_palette(0);
        ASSERT_NE(palette, nullptr);
        // The palette handed out must be u16-aligned, even though the stored one is not.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(palette) % alignof(u16), 0u);
        EXPECT_EQ(palette->colour[2], format == 16 ? 0x07E0 : 0x03E0);
        ASSERT_NE(doll_sprite(0), nullptr);
        EXPECT_EQ(doll_sprite(0)->width, 3);
        close_run_archives();
    }
}

// ---------------------------------------------------------------- HEROES.RES

TEST_F(StartupLoading, HeroFramesAreReadBackToBackAsStored) {
    fixture::heroes_res_contents heroes;
    // Byte 0 and byte 8063 of the animation table are read back raw.
    heroes.animation_table[0] = 3;
    heroes.animation_table[8063] = 0x7F;
    heroes.frames = {{1, 2, 3}, {4, 5, 6, 7, 8}};
    ASSERT_TRUE(fixture::write_heroes_res(dir(), heroes));
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(human_animation_table[0][0].frame_count, 3);
    EXPECT_EQ(reinterpret_cast<const u8*>(human_animation_table)[8063], 0x7F);
    ASSERT_EQ(human_frame_count, 2);
    EXPECT_EQ(human_frame_sizes[1], 5u);
    // Frames lie back to back: the second starts three bytes after the first, which is the first
    // frame's length.
    EXPECT_EQ(human_frame_pointers[1], human_frame_pointers[0] + 3);
    EXPECT_EQ(human_frame_pointers[1][4], 8);
    EXPECT_EQ(human_frame_pointers[2], nullptr);
}

TEST_F(StartupLoading, AllOffsetsPositiveLoad1449FramesTheLastOnlyEndsTheLast) {
    fixture::heroes_res_contents heroes;
    // 1449 two-byte frames, each with a positive offset; every one is loaded, and the pointer
    // after the last is null.
    heroes.frames.assign(1449, bytes{1, 2});
    ASSERT_TRUE(fixture::write_heroes_res(dir(), heroes));
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(human_frame_count, 1449);
    EXPECT_EQ(human_frame_pointers[1448][1], 2);
    EXPECT_EQ(human_frame_pointers[1449], nullptr);
}

TEST_F(StartupLoading, HeroFrameOffsetsRunningBackwardsOrPastTheEndStopTheStart) {
    const u32 h = fixture::heroes_header_size;  // the first frame's offset; the file holds 6 bytes of frames
    // The rows put the first frame after the second, the second at h + 7 past the 6 frame bytes,
    // and the first offset near the top of the u32 range; each must stop the start.
    const struct {
        u32 first, second;
    } cases[] = {{h + 3, h + 1}, {h, h + 7}, {0xFFFFFFF0u, h + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        fixture::heroes_res_contents heroes;
        heroes.frames = {{1, 2, 3}, {4, 5, 6}};
        bytes file = fixture::heroes_res_bytes(heroes);
        fixture::set_u32(file, fixture::heroes_offsets_at, c.first);
        fixture::set_u32(file, fixture::heroes_offsets_at + 4, c.second);
        fixture::set_u32(file, fixture::heroes_offsets_at + 8, 0);
        fixture::write_file(dir(), "HEROES.RES", file);
        quit_requested = 0;
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        EXPECT_EQ(start_up(), 0);
        EXPECT_STREQ(exit_message, "Bad file HEROES.RES");
    }
}

// ---------------------------------------------------------------- LIGHTS.RES, OBJECTS.RES

TEST_F(StartupLoading, LightMapsAreReadInTheirOrder) {
    fixture::lights_res_contents lights;
    // One marker goes in each block, at 4095 in the missile light, at the start of the pile light,
    // and inside tile mask 18, so a read in the wrong order or size would move them.
    lights.missile_light[4095] = 1;
    lights.pile_light[0] = 2;
    // The file holds tile masks of 7296 bytes each, one after another, so byte 18 × 7296 + 5 is
    // byte 5 of mask 18.
    lights.tile_masks[18 * 7296 + 5] = 3;
    ASSERT_TRUE(fixture::write_lights_res(dir(), lights));
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(missile_light[4095], 1);
    EXPECT_EQ(pile_light[0], 2);
    EXPECT_EQ(tile_light_masks[18][5], 3);
}

TEST_F(StartupLoading, ObjectHeadersAreReadAndOpenTheArchiveForLater) {
    objects_res::objects_res_contents sets;
    // One creature set, id 0, with 10 bytes of frame data; the archive stays open so that sets can
    // be loaded later.
    sets[0] = {objects_res::header_bytes(objects_res::blank_creature_header()), bytes(10, 1)};
    ASSERT_TRUE(objects_res::write_objects_res(dir() + "OBJECTS.RES", sets));
    ASSERT_EQ(start_up(), 1);
    EXPECT_EQ(object_directory_length, 1);
    EXPECT_EQ(object_directory[0].size, 10u);
    EXPECT_TRUE(sprite_set_exists(0));
}

}  // namespace

// The interface picture sets in the screen block, the image table, and the
// single pictures of the PICS folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/pool.h"
#include "data/sound_archive.h"
#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "shell/winmain.h"
#include "support/interface_res_writer.h"
#include "support/picture_writer.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "ui/game_screen.h"

namespace {

using fixture::bytes;

// The first pixel of a one-colour rle_sprite16 made by solid_sprite16.
u16 first_pixel(const void* picture) {
    // Skips a 4-byte head and a table of 2-byte entries, whose count is the u16 at byte 2, then
    // one more byte, and reads the u16 there. With a count of 2 the pixel is read from byte 4 + 4
    // + 1 = 9.
    const u8* p = static_cast<const u8*>(picture);
    return load_u16(p + 4 + 2 * load_u16(p + 2) + 1);
}

// Before each test the start-up set is written to the test folder and start_up is run on it, so
// the loaders below start from the same state.
class InterfacePictures : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_TRUE(fixture::write_startup_set(dir()));
        ASSERT_EQ(start_up(), 1);
    }
    // Puts one entry in each of the image, overlay and text lists, so a test can see whether a
    // loader emptied them or left only its own entry.
    static void queue_something() {
        queue_image(screen_block, nullptr, 0, 0, 0, 0, 1, 1);
        queue_overlay(screen_block, nullptr, 0, 0, 0, 0, 1, 1);
        queue_text("a", nullptr, 0, 0, 0, 0, 1, 1);
    }
};

TEST_F(InterfacePictures, InterfResFillsTheWholeTableAndTheBlockUnconverted) {
    fixture::interf_res_contents interf;
    interf.pictures = {{18, 0, fixture::solid_sprite16(13, 2, 0x03E0)},
                       {700, 1536, fixture::solid_sprite16(1, 1, 0x1234)}};
    ASSERT_TRUE(fixture::write_interf_res(dir(), interf));
    queue_something();
    ASSERT_EQ(load_interf_res(), 1);
    EXPECT_EQ(image_list_count + overlay_list_count + text_list_count, 0);
    // 13 is the width given to picture 18.
    EXPECT_EQ(arrow_width, 13);
    EXPECT_EQ(image_table[18].offset, 0u);
    EXPECT_EQ(image_table[700].palette_offset, 1536u);
    EXPECT_EQ(first_pixel(interface_picture(18)), 0x03E0);  // as stored, though the display is 5:6:5
    // Palette offsets count 512 bytes a palette: 1536 / 512 = 3.
    EXPECT_EQ(interface_palette(700), &palette_block[3]);
    EXPECT_EQ(interface_picture(0), nullptr);  // the entry names no picture
    EXPECT_EQ(interface_picture(1000), nullptr);
}

TEST_F(InterfacePictures, APaletteOffsetThatNamesNoPaletteGivesPaletteZero) {
    fixture::interf_res_contents interf;
    // 513 falls between two palettes, and 256 * 512 would be palette 256. Both are expected to
    // give palette 0, while index -1 gives no palette at all.
    interf.pictures = {{1, 513, fixture::empty_sprite()}, {2, 256 * 512, fixture::empty_sprite()}};
    ASSERT_TRUE(fixture::write_interf_res(dir(), interf));
    ASSERT_EQ(load_interf_res(), 1);
    EXPECT_EQ(interface_palette(1), &palette_block[0]);
    EXPECT_EQ(interface_palette(2), &palette_block[0]);
    EXPECT_EQ(interface_palette(-1), nullptr);
}

TEST_F(InterfacePictures, MenuQueuesItsBackgroundAndFillsEntries498To511Converted) {
    // Runs once per display format: at 16 the loader converts the pixels, and at 15 they stay as
    // stored.
    for (const i32 format : {16, 15}) {
        SCOPED_TRACE(format);
        pixel_format = format;
        std::vector<bytes> items;
        for (u16 i = 0; i < 14; ++i) items.push_back(fixture::solid_sprite16(2, 1, static_cast<u16>(0x03E0 + i)));
        ASSERT_TRUE(fixture::write_menu_res(dir(), fixture::solid_sprite16(4, 4, 0x7C00), items));
        queue_something();
        ASSERT_EQ(load_menu_screen(), 1);
        ASSERT_EQ(image_list_count, 1);
        EXPECT_EQ(overlay_list_count + text_list_count, 0);
        EXPECT_EQ(image_list_pictures[0], screen_block);
        // The background is queued clipped at 1023 on the right and 767 at the bottom.
        EXPECT_EQ(image_list[0].clip_x1, 1023);
        EXPECT_EQ(image_list[0].clip_y1, 767);
        ASSERT_EQ(menu_background(), reinterpret_cast<const rle_sprite16*>(screen_block));
        // 0x7C00 is full red in 5:5:5. Moved to 5:6:5, the red field lands at bits 11-15, giving
        // 0xF800.
        EXPECT_EQ(first_pixel(menu_background()), format == 16 ? 0xF800 : 0x7C00);
        const u32 background_size = static_cast<u32>(fixture::solid_sprite16(4, 4, 0).size());
        // The 14 items follow the background in the block, one per entry from 498 to 511. All are
        // the same size, so entry 511 lies 13 item sizes past entry 498.
        EXPECT_EQ(image_table[498].offset, background_size);
        EXPECT_EQ(image_table[511].offset, background_size + 13 * static_cast<u32>(items[0].size()));
        // 0x03E0 + 13 is green 31 and blue 13 in 5:5:5. In 5:6:5 the green doubles to 62, giving
        // 0x07C0 + 13.
        EXPECT_EQ(first_pixel(interface_picture(511)), format == 16 ? 0x07C0 + 13 : 0x03E0 + 13);
    }
}

TEST_F(InterfacePictures, NewheroAndSaveFillTheirEntriesFromTheBlocksStart) {
    fixture::interf_res_contents interf;
    interf.pictures = {{0, 0, fixture::solid_sprite16(50, 50, 1)}, {18, 0, fixture::solid_sprite16(3, 1, 1)}};
    ASSERT_TRUE(fixture::write_interf_res(dir(), interf));
    ASSERT_EQ(load_interf_res(), 1);
    const u32 interf_image_18 = image_table[18].offset;
    ASSERT_TRUE(fixture::write_newhero_res(dir(), {fixture::solid_sprite16(5, 1, 1)}));
    ASSERT_EQ(load_newhero_res(), 1);
    EXPECT_EQ(image_table[503].offset, 0u);
    EXPECT_EQ(image_table[504].offset, 5u + 2 + 11);
    EXPECT_EQ(menu_background(), nullptr);  // the block holds no menu now
    ASSERT_TRUE(fixture::write_save_res(dir(), {fixture::solid_sprite16(2, 1, 1), fixture::empty_sprite()}));
    ASSERT_EQ(load_save_res(), 1);
    EXPECT_EQ(image_table[510].offset, 0u);
    EXPECT_EQ(image_table[511].offset, 12u);
    // Entries 0-497 still name their INTERF.RES offsets, beyond what SAVE.RES filled.
    EXPECT_EQ(image_table[18].offset, interf_image_18);
    // Though its offset is kept, entry 18 gives no picture once another set has filled the block.
    EXPECT_EQ(interface_picture(18), nullptr);
}

TEST_F(InterfacePictures, AMissingSetStopsTheGameNamingItsPath) {
    // Each loader is run with its file absent. The expected message puts the folder from dir()
    // before the name.
    for (const auto& [name, load] : {std::pair<const char*, i32 (*)()>{"INTERF.RES", load_interf_res},
                                     {"MENU.RES", load_menu_screen},
                                     {"NEWHERO.RES", load_newhero_res},
                                     {"SAVE.RES", load_save_res}}) {
        SCOPED_TRACE(name);
        // Cleared before each load, so one case's stop does not carry into the next.
        quit_requested = 0;
        EXPECT_EQ(load(), 0);
        EXPECT_EQ(std::string(exit_message), dir() + name + " not found");
        EXPECT_EQ(exit_code, exit_code_fatal);
    }
}

TEST_F(InterfacePictures, AShortSetStopsTheGame) {
    // Each file is one short of what the other tests feed its loader: INTERF.RES has 4 + 7999
    // bytes against the 4 + 8000 head used below, MENU.RES has 14 pictures where the menu test
    // writes a background and 14 items, and SAVE.RES has one picture where the save test writes
    // two.
    const struct {
        const char* name;
        i32 (*load)();
        bytes file;
    } cases[] = {
        {"INTERF.RES", load_interf_res, bytes(4 + 7999, 0)},
        {"MENU.RES", load_menu_screen, fixture::picture_series_bytes(std::vector<bytes>(14, fixture::empty_sprite()))},
        {"NEWHERO.RES", load_newhero_res, {7, 0, 0, 0, 1, 0, 1}},
        {"SAVE.RES", load_save_res, fixture::picture_series_bytes({fixture::empty_sprite()})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::write_file(dir(), c.name, c.file);
        quit_requested = 0;
        // Each case gets a fresh pool and a fresh start-up before its load.
        ASSERT_EQ(create_pool(fixture::test_pool_size), fixture::test_pool_size);
        ASSERT_EQ(start_up(), 1);
        EXPECT_EQ(c.load(), 0);
        // Unlike a missing file, a short one is named without the folder.
        EXPECT_EQ(std::string(exit_message), std::string("Bad file ") + c.name);
    }
}

TEST_F(InterfacePictures, ASeriesPictureTooLargeForTheBlockIsSkipped) {
    bytes huge = fixture::solid_sprite16(1, 1, 1);
    // Padded to one byte past screen_block_size, so this picture cannot fit in the block.
    huge.resize(screen_block_size + 1, 0);
    ASSERT_TRUE(fixture::write_save_res(dir(), {huge, fixture::solid_sprite16(1, 1, 0x7C00)}));
    ASSERT_EQ(load_save_res(), 1);
    EXPECT_EQ(image_table[510].offset, image_offset_none);
    EXPECT_EQ(interface_picture(510), nullptr);
    // The skipped picture takes no room, so the next one starts at the block's start and is still
    // converted.
    EXPECT_EQ(image_table[511].offset, 0u);
    EXPECT_EQ(first_pixel(interface_picture(511)), 0xF800);
}

TEST_F(InterfacePictures, InterfDataLargerThanTheBlockStopsTheGame) {
    bytes file(4 + 8000, 0);
    // The u32 at byte 0 is set one past screen_block_size, and that many bytes follow the 4 + 8000
    // head. The file is long enough, yet its data cannot fit in the block.
    fixture::set_u32(file, 0, screen_block_size + 1);
    file.resize(file.size() + screen_block_size + 1, 0);
    fixture::write_file(dir(), "INTERF.RES", file);
    EXPECT_EQ(load_interf_res(), 0);
    EXPECT_STREQ(exit_message, "Bad file INTERF.RES");
}

// ---------------------------------------------------------------- PICS

TEST_F(InterfacePictures, APicsPictureIsReadIntoTheBufferInTheDisplayFormat) {
    ASSERT_TRUE(fixture::write_picture(dir(), "ARRIVE.RES", fixture::solid_sprite16(3, 2, 0x7FFF)));
    for (const i32 format : {16, 15}) {
        pixel_format = format;
        u8 buffer[64] = {};
        ASSERT_EQ(load_picture(buffer, sizeof buffer, "ARRIVE.RES"), 1);
        // 0x7FFF is white in 5:5:5. In 5:6:5 the green of 31 becomes 62, so the white reads
        // 0xFFDF, not 0xFFFF.
        EXPECT_EQ(first_pixel(buffer), format == 16 ? 0xFFDF : 0x7FFF);
    }
}

TEST_F(InterfacePictures, AMissingOrOversizePicsPictureGivesNothingWithoutMessage) {
    ASSERT_TRUE(fixture::write_picture(dir(), "BIG.RES", fixture::solid_sprite16(3, 2, 1)));
    u8 buffer[64];
    std::memset(buffer, 0xAB, sizeof buffer);
    EXPECT_EQ(load_picture(buffer, sizeof buffer, "NONE.RES"), 0);
    // The 20-byte room is smaller than the picture.
    EXPECT_EQ(load_picture(buffer, 20, "BIG.RES"), 0);
    // Neither failure writes into the buffer, raises a stop or sets a message.
    EXPECT_EQ(buffer[0], 0xAB);
    EXPECT_STREQ(exit_message, "");
    EXPECT_EQ(quit_requested, 0);
}

TEST_F(InterfacePictures, APicsPictureInThePoolGetsTheRoomLeftInItsBlock) {
    ASSERT_TRUE(fixture::write_picture(dir(), "FIND.RES", fixture::solid_sprite16(3, 2, 1)));
    const u32 size = static_cast<u32>(fixture::solid_sprite16(3, 2, 1).size());
    // Without a size, the room runs from the address to the end of the pool block that holds it,
    // here the block ending at sound_memory_end.
    u8* const end = sound_memory_end();
    EXPECT_EQ(load_picture(end - size + 1, "FIND.RES"), 0);  // would run into the next block
    EXPECT_EQ(load_picture(end - size, "FIND.RES"), 1);
    u8 outside[64];
    // An address outside the pool gets no room at all.
    EXPECT_EQ(load_picture(outside, "FIND.RES"), 0);
    // Above the blocks in use the room runs to the end of the pool.
    EXPECT_EQ(load_picture(pool_base + pool_size - size, "FIND.RES"), 1);
}

TEST_F(InterfacePictures, AShortPicsPictureStopsTheGame) {
    bytes file = fixture::single_picture_bytes(fixture::solid_sprite16(3, 2, 1));
    file.pop_back();
    // The file lies in the PICS folder, and the stop message names that path.
    fixture::write_file(dir(), "PICS\\CUT.RES", file);
    u8 buffer[64];
    EXPECT_EQ(load_picture(buffer, sizeof buffer, "CUT.RES"), 0);
    EXPECT_STREQ(exit_message, "Bad file PICS\\CUT.RES");
}

}  // namespace

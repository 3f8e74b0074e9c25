// Reading a location's map file: the blocks, the checks that stop a damaged
// file, the view limits, the water flags and the sprites' pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "data/game_data.h"
#include "shell/winmain.h"
#include "support/graph_res_writer.h"
#include "support/location_map_writer.h"
#include "support/picture_builder.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "world/map_file.h"

namespace {

using fixture::location_map_contents;

// Map number 7, so every read opens 7.HD2, and a damaged file is reported under that name.
constexpr i32 location = 7;
constexpr i32 sprite_pictured = 3;   // GRAPH.RES sprite with a picture
// The directory palette that resolving should copy onto sprites that have a picture.
constexpr u32 sprite_palette = 5 * 512;

// Each test starts from a fresh startup set and a GRAPH.RES in which only sprite 3 has a picture
// (a 2×2 one). start_up must succeed before any map is read.
class MapFile : public fixture::data_files_test {
protected:
    location_map_contents map;
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_TRUE(fixture::write_startup_set(dir()));
        fixture::graph_res_contents graph;
        graph.sprites.resize(sprite_pictured + 1);
        graph.sprites[sprite_pictured] = {sprite_palette, picture_builder::encode({{1, 2}, {3, 4}}, 1)};
        ASSERT_TRUE(fixture::write_graph_res(dir(), graph));
        ASSERT_EQ(start_up(), 1);
    }
    // Writes the current map as 7.HD2 and reads it back. The write is only an EXPECT, so a failed
    // write still goes on to read.
    map_read_result write_and_read() {
        EXPECT_TRUE(fixture::write_location_map(dir(), location, map));
        return read_location_map(location);
    }
    // A bad file must return map_read_bad, ask the game to quit and name the file. The quit flag
    // is cleared afterwards so the next case starts from 0.
    void expect_bad_file() {
        EXPECT_EQ(write_and_read(), map_read_bad);
        EXPECT_EQ(quit_requested, 1);
        EXPECT_EQ(std::string(exit_message), "Bad file 7.HD2");
        quit_requested = 0;
    }
};

// Values are placed near the far ends of each block, such as tile 159,79 and cell 255,159, so an
// offset or size error in any block would show up.
TEST_F(MapFile, EveryBlockLandsInItsArray) {
    map.tile(159, 79) = {12, 34};
    map.light_at(80, 40) = 19;
    map.cell(255, 159) = cell_blocked | cell_indoors;
    map.statics = {fixture::make_static_sprite(sprite_pictured, 100, 200)};
    map.objects = {fixture::make_map_object(999, -5, 6, 3 * 512)};
    map.water_tileset = 42;
    map.water_block(15, 31) = 0x81;
    map.interiors[61] = {fixture::make_static_sprite(1, 7, 8)};
    ASSERT_EQ(write_and_read(), map_read_ok);
    EXPECT_EQ(tile_map[159][79].first, 12);
    EXPECT_EQ(tile_map[159][79].second, 34);
    EXPECT_EQ(light_map[80][40], 19);
    EXPECT_EQ(cell_at(255, 159), cell_blocked | cell_indoors);
    EXPECT_EQ(static_sprites[0].x, 100);
    // The slot after the single static sprite ends the list: its sprite number is at or beyond
    // sprite_list_end.
    EXPECT_GE(static_sprites[1].sprite, sprite_list_end);
    EXPECT_EQ(map_object_set_id(0), 999);
    EXPECT_EQ(map_objects[0].palette, 3u * 512);
    // A negative kind in the slot after the last object ends the object list.
    EXPECT_LT(map_objects[1].kind, 0);
    EXPECT_EQ(water_tileset, 42u);
    EXPECT_EQ(water_mask[15][31], 0x81);
    EXPECT_EQ(interior_sprites[61][0].y, 8);
    EXPECT_EQ(quit_requested, 0);
}

// Map 8 is never written, so the read reports it missing. The cell set beforehand must survive
// untouched, and no quit may be requested.
TEST_F(MapFile, AMissingFileReadsNothingAndDoesNotStop) {
    cell_at(3, 3) = cell_wall;
    EXPECT_EQ(read_location_map(8), map_read_missing);
    EXPECT_EQ(cell_at(3, 3), cell_wall);
    EXPECT_EQ(quit_requested, 0);
}

TEST_F(MapFile, AShortFileStopsTheGameNamingIt) {
    const fixture::bytes whole = fixture::location_map_bytes(map);
    // The cuts cover an empty file, points inside early blocks, the start of the interiors block
    // and one byte short of a full file. Each one must stop the game.
    for (u32 length : {0u, 25599u, location_map_offset_cells + 1, location_map_offset_interiors,
                       location_map_file_bytes - 1}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(fixture::write_file(dir(), "7.HD2", fixture::bytes(whole.begin(), whole.begin() + length)));
        EXPECT_EQ(read_location_map(location), map_read_bad);
        EXPECT_EQ(std::string(exit_message), "Bad file 7.HD2");
        quit_requested = 0;
    }
}

TEST_F(MapFile, NumbersNoTableHoldsStopTheGame) {
    const struct {
        const char* what;
        void (*damage)(location_map_contents&);
    } cases[] = {
        {"light level 20", [](location_map_contents& m) { m.light_at(0, 0) = 20; }},
        {"static sprite 1000", [](location_map_contents& m) { m.statics = {fixture::make_static_sprite(1000, 0, 0)}; }},
        {"interior sprite 1000",
         [](location_map_contents& m) { m.interiors[0] = {fixture::make_static_sprite(1000, 0, 0)}; }},
        {"object set 1000", [](location_map_contents& m) { m.objects = {fixture::make_map_object(1000, 0, 0)}; }},
        {"object kind of a creature set", [](location_map_contents& m) {
             m.objects = {fixture::make_map_object(29, 0, 0)};
             m.objects[0].kind = 0x7FFFFFFF;
         }},
    };
    // The map is reset before each case, so the single damaged value is the only difference from a
    // file that reads cleanly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        map = location_map_contents{};
        c.damage(map);
        expect_bad_file();
    }
}

TEST_F(MapFile, RecordsBeyondAListsEndAreNeverChecked) {
    map.statics = {fixture::make_static_sprite(1, 0, 0)};
    map.interiors[3].assign(16, fixture::make_static_sprite(2, 0, 0));
    // Lists hold at most fifteen records, so the sixteenth slot is never checked even when it
    // names sprite 5000.
    map.interiors[3][15].sprite = 5000;  // the sixteenth record is never taken
    ASSERT_EQ(write_and_read(), map_read_ok);
}

TEST_F(MapFile, PileMarksInAnObjectsPaletteAreDropped) {
    // The high byte 0x07 is cleared on reading, leaving the palette at 1024.
    map.objects = {fixture::make_map_object(40, 0, 0, 0x07000000u | 1024)};
    ASSERT_EQ(write_and_read(), map_read_ok);
    EXPECT_EQ(map_objects[0].palette, 1024u);
}

// Only units standing on the map mark their cells: a file's cells name
// nobody, whatever their low bits hold; every other bit stays.
TEST_F(MapFile, CellsNameNoUnitWhateverTheFileHolds) {
    // Every cell starts with all bits set. After reading, each cell keeps every bit except the
    // occupant bits.
    for (i32 row = 0; row < cell_rows; ++row)
        for (i32 col = 0; col < cell_cols; ++col) map.cell(row, col) = 0xFFFFFFFFu;
    ASSERT_EQ(write_and_read(), map_read_ok);
    for (i32 i = 0; i < cell_count; ++i) ASSERT_EQ(cell_map[i], ~cell_occupant) << i;

    // One marked cell anywhere is enough for the marks to go, the last too.
    for (const i32 row : {0, 131, cell_rows - 1}) {
        SCOPED_TRACE(row);
        map = location_map_contents{};
        map.cell(row, cell_cols - 1) = cell_wall | 0x800;
        ASSERT_EQ(write_and_read(), map_read_ok);
        EXPECT_EQ(cell_at(row, cell_cols - 1), cell_wall);
    }
}

// The expected limits follow from the blocked bounding box: max_y = 16 × (last row − 1), min_x =
// 58 × (first column + 1), max_x = 58 × (last column − 2). One cell at 100,50 gives 1584, 2958 and
// 2784, and no blocked cells gives all zeros.
TEST_F(MapFile, ViewLimitsComeFromTheBlockedCells) {
    const struct {
        const char* what;
        std::vector<std::pair<i32, i32>> blocked;
        view_limits expected;
    } cases[] = {
        {"none", {}, {0, 0, 0}},
        {"one cell", {{100, 50}}, {16 * 99, 58 * 51, 58 * 48}},
        {"bounding box", {{10, 3}, {200, 150}, {40, 80}}, {16 * 199, 58 * 4, 58 * 148}},
        {"row 0 and column 0 are not scanned from below and from the right", {{0, 0}}, {0, 58, 0}},
        {"the last row and column", {{255, 159}}, {16 * 254, 58 * 160, 58 * 157}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cells are cleared so only this case's blocked cells count, whatever earlier reads
        // left behind.
        std::memset(cell_map, 0, sizeof cell_map);
        for (auto [row, col] : c.blocked) cell_at(row, col) = cell_blocked;
        const view_limits limits = blocked_cell_limits();
        EXPECT_EQ(limits.max_y, c.expected.max_y);
        EXPECT_EQ(limits.min_x, c.expected.min_x);
        EXPECT_EQ(limits.max_x, c.expected.max_x);
    }
}

// With tileset 0 the flags stay 0 whatever the mask holds. With a tileset set, the two marked
// bytes 0x01 and 0x80 give 0x81.
TEST_F(MapFile, WaterFlagsNeedAWaterTexture) {
    std::memset(water_mask, 0, sizeof water_mask);
    water_mask[0][0] = 0x01;
    water_mask[9][9] = 0x80;
    water_tileset = 0;
    EXPECT_EQ(location_water_flags(), 0);
    water_tileset = 17;
    EXPECT_EQ(location_water_flags(), 0x81);
}

// Of 1000 static records 999 count, and of 16 interior records 15 count. Record 0 names sprite 1,
// which has no picture, so its file palette is replaced by 0. Pictured sprites take the
// directory's palette.
TEST_F(MapFile, SpritesAreCountedAndTakeTheirPicturesAndDirectoryPalettes) {
    map.statics.assign(1000, fixture::make_static_sprite(sprite_pictured, 1, 2));
    map.statics[0] = fixture::make_static_sprite(1, 0, 0);
    map.statics[0].palette = 0x12345678;
    map.interiors[0].assign(16, fixture::make_static_sprite(sprite_pictured, 0, 0));
    map.interiors[1] = {fixture::make_static_sprite(sprite_pictured, 0, 0)};
    ASSERT_EQ(write_and_read(), map_read_ok);
    resolve_location_sprites();
    EXPECT_EQ(static_sprite_count, 999);
    EXPECT_EQ(interior_sprite_counts[0], 15);
    EXPECT_EQ(interior_sprite_counts[1], 1);
    EXPECT_EQ(interior_sprite_counts[2], 0);
    EXPECT_EQ(static_sprites[0].palette, 0u);
    EXPECT_EQ(static_sprite_pictures[998], graph_sprite(sprite_pictured));
    EXPECT_EQ(static_sprites[998].palette, sprite_palette);
    EXPECT_EQ(interior_sprite_pictures[1][0], graph_sprite(sprite_pictured));
}

// Each entry looks its sprites up afresh: a GRAPH.RES directory changed since
// the last entry gives the new palette and picture.
TEST_F(MapFile, EveryEntryResolvesItsSpritesAfresh) {
    map.statics = {fixture::make_static_sprite(sprite_pictured, 0, 0), fixture::make_static_sprite(1, 0, 0)};
    ASSERT_EQ(write_and_read(), map_read_ok);
    resolve_location_sprites();
    EXPECT_EQ(static_sprites[0].palette, sprite_palette);
    EXPECT_NE(static_sprite_pictures[0], nullptr);
    EXPECT_EQ(static_sprite_pictures[1], nullptr);
    // Swapping directory entries moves the picture and palette to sprite 1, so a second resolve
    // must follow the swap rather than keep the first result.
    std::swap(sprite_directory[1], sprite_directory[sprite_pictured]);
    resolve_location_sprites();
    EXPECT_EQ(static_sprites[0].palette, 0u);
    EXPECT_EQ(static_sprite_pictures[0], nullptr);
    EXPECT_EQ(static_sprites[1].palette, sprite_palette);
    EXPECT_EQ(static_sprite_pictures[1], graph_sprite(1));
    EXPECT_NE(static_sprite_pictures[1], nullptr);
    // Swapping back returns the directory to the state SetUp left it in.
    std::swap(sprite_directory[1], sprite_directory[sprite_pictured]);
}

}  // namespace

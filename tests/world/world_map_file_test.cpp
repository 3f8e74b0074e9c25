// WORLDMAP.RES: the initial world map and the travel mask as start-up reads
// them, and what it does with a file that does not hold together.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "data/game_data.h"
#include "shell/winmain.h"
#include "support/harness/startup_harness.h"
#include "support/startup_set.h"
#include "support/world_map_writer.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

// Each test starts from the written start-up file set, and SetUp stops the test at once if that
// set could not be written, so no read below runs against a half-built directory.
class WorldMapFile : public fixture::data_files_test {
protected:
    void SetUp() override {
        data_files_test::SetUp();
        ASSERT_TRUE(fixture::write_startup_set(dir()));
    }
    // Writes the given bytes as WORLDMAP.RES and clears quit_requested first, so a set flag
    // afterwards can only have come from this read; the return value is read_worldmap_res's own, 1
    // when the file was taken and 0 when it was refused.
    i32 read(const fixture::bytes& file) {
        EXPECT_TRUE(fixture::write_file(dir(), "WORLDMAP.RES", file));
        quit_requested = 0;
        return read_worldmap_res();
    }
    // The travel-mask value at pixel (x, y), looked up through the row offsets and runs that the
    // last read left in place.
    static i32 mask(i32 x, i32 y) { return mask_value_at(x, y, travel_mask_offsets, travel_mask_runs); }
};

TEST_F(WorldMapFile, TheCellsAndTheMaskAreReadAsWritten) {
    fixture::world_map_contents world;
    world.set_cell(9, 1, 4, 2, 4, 0x80);
    fixture::paint_travel_mask(world, {{200, 250, 300, 260, 1}, {150, 255, 199, 255, 2}});
    ASSERT_EQ(read(fixture::worldmap_res_bytes(world)), 1);
    // Cell (row 9, col 1) starts at byte (9 * 32 + 1) * 4 = 1160: four bytes to a cell and 32
    // cells to a row, kept in the order set_cell was given them.
    EXPECT_EQ(world_map_layout[(9 * 32 + 1) * 4 + 0], 4);
    EXPECT_EQ(world_map_layout[(9 * 32 + 1) * 4 + 1], 2);
    EXPECT_EQ(world_map_layout[(9 * 32 + 1) * 4 + 2], 4);
    EXPECT_EQ(world_map_layout[(9 * 32 + 1) * 4 + 3], 0x80);
    EXPECT_EQ(travel_mask_run_bytes, world.runs.size());
    // (250, 255) lies in the first rectangle and (160, 255) only in the second, which spans row
    // 255 alone, so (160, 256) reads 0; row 249 is above both, has no runs, and its offset reads
    // -1.
    EXPECT_EQ(mask(250, 255), 1);
    EXPECT_EQ(mask(160, 255), 2);
    EXPECT_EQ(mask(160, 256), 0);
    EXPECT_EQ(mask(250, 249), 0);
    EXPECT_EQ(travel_mask_offsets[249], -1);
}

TEST_F(WorldMapFile, RowOffsetsOutsideTheRunsReadAsRowsWithout) {
    fixture::world_map_contents world;
    fixture::paint_travel_mask(world, {{0, 30, 500, 30, 1}});
    // Row 40 points just past the runs, row 41 far past them and row 42 before them; all three
    // must be read as rows with no runs.
    world.row_offsets[40] = static_cast<i32>(world.runs.size());  // just past the runs
    world.row_offsets[41] = 0x7FFFFFFF;
    world.row_offsets[42] = -5;
    world.row_offsets[43] = static_cast<i32>(world.runs.size()) - 1;  // the last byte: a row of one half pair
    // Bad row offsets do not make the file fail: the read still returns 1 and only those rows lose
    // their runs.
    ASSERT_EQ(read(fixture::worldmap_res_bytes(world)), 1);
    for (const i32 row : {40, 41, 42}) {
        EXPECT_EQ(travel_mask_offsets[row], -1) << row;
        EXPECT_EQ(mask(10, row), 0);
    }
    EXPECT_EQ(mask(10, 43), 0);  // ends within the zeros after the runs
    // The painted row keeps its value, so refusing other rows' offsets leaves good rows intact.
    EXPECT_EQ(mask(10, 30), 1);
}

TEST_F(WorldMapFile, AFileThatDoesNotHoldItsRunsStopsTheStartAndLeavesNoMask) {
    fixture::world_map_contents world;
    fixture::paint_travel_mask(world, {{0, 30, 500, 30, 1}});
    // The unaltered file is read first, so each failure below comes from its one change and starts
    // with a good mask in place, which the checks at the end show is taken away.
    ASSERT_EQ(read(fixture::worldmap_res_bytes(world)), 1);
    const struct {
        const char* name;
        std::size_t cut;
        u32 claimed;
    } cases[] = {
        {"the cells cut short", 6148 + world.runs.size() - 3000, 0},
        {"the runs cut short", 1, 0},
        {"more runs claimed than the file holds", 0, static_cast<u32>(world.runs.size()) + 1},
        {"more runs than a mask can hold", 0, travel_mask_run_capacity + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::bytes file = fixture::worldmap_res_bytes(world);
        // The run count is the u32 at byte 6144, with the runs following from byte 6148.
        if (c.claimed) fixture::set_u32(file, 6144, c.claimed);
        // For the over-capacity case the file is grown to really hold the claimed bytes, so only
        // the capacity can be what refuses it.
        if (c.claimed > travel_mask_run_capacity) file.resize(6148 + c.claimed, 0);
        file.resize(file.size() - c.cut);
        EXPECT_EQ(read(file), 0);
        EXPECT_TRUE(quit_requested);
        EXPECT_STREQ(exit_message, "Bad file WORLDMAP.RES");
        // A refused file leaves no runs and an empty mask, not the mask of the earlier good read.
        EXPECT_EQ(travel_mask_run_bytes, 0u);
        EXPECT_EQ(mask(10, 30), 0);
    }
}

TEST_F(WorldMapFile, WithoutTheFileTheBuiltInMapLetsThePartyWalkEverywhere) {
    std::filesystem::remove(std::filesystem::path(dir()) / "WORLDMAP.RES");
    quit_requested = 0;
    // With no file the read still succeeds and asks for no quit.
    ASSERT_EQ(read_worldmap_res(), 1);
    EXPECT_EQ(quit_requested, 0);
    i32 icons = 0, hidden = 0;
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) {
            const u8* cell = world_cell_of(world_map_layout, row, col);
            icons += cell[cell_icon] != 0;
            hidden += (cell[cell_flags] & world_icon_hidden) != 0;
            // The built-in map carries icons and flags but leaves every terrain and arrival byte
            // at zero.
            EXPECT_EQ(cell[cell_terrain], 0);
            EXPECT_EQ(cell[cell_arrival], 0);
        }
    EXPECT_EQ(icons, initial_icon_count);
    EXPECT_EQ(hidden, 6);
    EXPECT_EQ(world_cell_of(world_map_layout, 9, 1)[cell_icon], 4);
    // right and bottom are the last pixel inside the grid on each side, inclusive.
    const i32 right = world_grid_x + world_cols * world_cell_width - 1;
    const i32 bottom = world_grid_y + world_rows * world_cell_height - 1;
    const struct {
        i32 x, y, value;
    } points[] = {{world_grid_x, world_grid_y, 1},     {right, bottom, 1},       {world_grid_x - 1, 300, 0},
                  {right + 1, 300, 0},                  {500, world_grid_y - 1, 0}, {500, bottom + 1, 0},
                  {600, 400, 1}};
    for (const auto& p : points) EXPECT_EQ(mask(p.x, p.y), p.value) << p.x << "," << p.y;
}

}  // namespace

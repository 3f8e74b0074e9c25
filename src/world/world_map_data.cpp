// The world map's state and static tables, the travel mask and its reading,
// and the lookups on cells.
#include <cstring>

#include "data/data_file.h"
#include "world/travel.h"
#include "world/world_map.h"

i32 travel_mask_offsets[travel_mask_rows];
u8 travel_mask_runs[travel_mask_run_capacity + 2];
u32 travel_mask_run_bytes = 0;

i32 party_cell_row = 0;
i32 party_cell_col = 0;
i32 hovered_location = 0;

namespace {

// Three templates in turn for the ten garrison slots, then the encounter
// templates of a land class: base .. base + span - 1, twice, then as many as
// fill twenty.
constexpr terrain_record land(i16 garrison_base, u16 encounter_base, u16 span) {
    terrain_record r{998, {}, {}};
    // For land(1100, 1110, 7) the garrison slots are 1100, 1101, 1102, 1100, … and the encounters
    // 1110..1116, 1110..1116, then 1110..1115.
    for (i32 k = 0; k < 10; ++k) r.garrison[k] = static_cast<i16>(garrison_base + k % 3);
    for (i32 k = 0; k < 20; ++k) r.encounter[k] = static_cast<u16>(encounter_base + k % span);
    return r;
}

constexpr terrain_record sea() {
    terrain_record r{998, {}, {}};
    const u16 ten[10] = {1000, 1000, 1001, 1001, 1002, 1002, 1003, 1003, 1003, 1003};
    // The ten sea encounters are repeated to fill all twenty slots.
    for (i32 k = 0; k < 20; ++k) r.encounter[k] = ten[k % 10];
    return r;
}

// File layout: the cells first, then 768 four-byte row offsets, then the u32 run length, and the
// runs start just after it.
constexpr i32 mask_table_offset = world_map_bytes;
constexpr i32 mask_length_offset = mask_table_offset + travel_mask_rows * 4;
constexpr i32 mask_runs_offset = mask_length_offset + 4;

}  // namespace

// Index 1 is the sea row, matching sea_terrain; class 0 has empty garrison and encounter lists.
const terrain_record terrain_encounters[terrain_class_count] = {
    {1000, {}, {}},     sea(),
    land(1100, 1110, 7), land(1200, 1210, 8), land(1300, 1310, 8), land(1400, 1410, 8),
    land(1500, 1510, 8), land(1600, 1610, 8), land(1700, 1710, 8),
};

const terrain_record& terrain_of(i32 terrain_class) {
    // Any class outside the table, for example -1 or terrain_class_count, falls back to row 0.
    return terrain_encounters[terrain_class >= 0 && terrain_class < terrain_class_count ? terrain_class : 0];
}

u8* world_cell_of(u8* map, i32 row, i32 col) {
    if (!world_cell_inside(row, col)) return nullptr;
    // Cells are stored row by row, world_cell_bytes apiece, so (1, 2) starts at (1 * 32 + 2) *
    // world_cell_bytes.
    return map + (row * world_cols + col) * world_cell_bytes;
}

u8* world_cell(i32 row, i32 col) { return world_cell_of(world_map, row, col); }

i32 mask_value_at(i32 x, i32 y, const i32* row_offsets, const u8* runs) {
    // A row outside the mask, or one marked -1, reads as 0, which allows neither foot nor ship.
    if (y < 0 || y >= travel_mask_rows || row_offsets[y] < 0) return 0;
    const u8* pair = runs + row_offsets[y];
    i32 sum = 0;
    for (;; pair += 2) {
        // `sum` is the end of the current run; the first run whose end lies past x gives the
        // value. With the built-in runs, x = 100 stops at the first pair (0) and x = 200 at the
        // second (1).
        sum += pair[1];
        if (pair[1] == 0 || x < sum) return pair[0];
    }
}

i32 find_world_cell(i32 location, i32* out_row, i32* out_col) {
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) {
            if (world_cell(row, col)[cell_icon] != location) continue;
            *out_row = row;
            *out_col = col;
            // These put the marker at the cell's centre: 180 = 167 + 26 / 2 and 39 = 25 + 28 / 2.
            party_map_x = static_cast<float>(world_cell_width * col + 180);
            party_map_y = static_cast<float>(world_cell_height * row + 39);
            return 1;
        }
    return 0;
}

namespace {

// A mask with no runs: every pixel impassable.
void clear_travel_mask() {
    // Every byte 0xFF makes each i32 offset -1, so every row reads as having no runs.
    std::memset(travel_mask_offsets, 0xFF, sizeof travel_mask_offsets);
    // This also zeroes the two bytes past the capacity, so a walk that reaches the end meets a
    // closing pair.
    std::memset(travel_mask_runs, 0, sizeof travel_mask_runs);
    travel_mask_run_bytes = 0;
}

bool read_world_map_blocks(plat::file_handle file) {
    u32 run_bytes = 0;
    if (!read_exactly(file, world_map_layout, world_map_bytes) ||
        !read_exactly(file, travel_mask_offsets, sizeof travel_mask_offsets) || !read_u32(file, &run_bytes))
        return false;
    // The run length may not exceed the buffer's capacity, nor the bytes the file holds after the
    // length field.
    if (run_bytes > travel_mask_run_capacity || run_bytes > data_file_length(file) - mask_runs_offset) return false;
    if (!read_exactly(file, travel_mask_runs, run_bytes)) return false;
    travel_mask_run_bytes = run_bytes;
    // Offsets that point outside the runs read in are set to -1, so those rows count as rows
    // without runs.
    for (i32& offset : travel_mask_offsets)
        if (offset < 0 || static_cast<u32>(offset) >= run_bytes) offset = -1;
    return true;
}

}  // namespace

const placed_icon initial_world_icons[initial_icon_count] = {
    {12, 0, 22, false}, {7, 0, 27, false},  {8, 1, 10, false},  {47, 1, 30, true},  {15, 3, 16, false},
    {10, 4, 24, false}, {11, 6, 27, false}, {36, 7, 16, false}, {19, 7, 30, false}, {24, 8, 1, false},
    {99, 8, 7, false},  {6, 8, 12, true},   {34, 8, 20, false}, {35, 8, 23, false}, {22, 9, 0, false},
    {4, 9, 1, false},   {97, 9, 3, false},  {98, 9, 5, false},  {20, 10, 1, false}, {18, 10, 31, true},
    {16, 11, 14, false}, {14, 12, 29, true}, {17, 13, 22, false}, {9, 16, 23, false}, {5, 20, 11, true},
    {29, 21, 1, false}, {28, 21, 9, true},  {26, 22, 8, false},
};

void use_built_in_world_map() {
    // Zeroing gives every cell terrain class 0, arrival 0 and no flags.
    std::memset(world_map_layout, 0, sizeof world_map_layout);
    for (const placed_icon& icon : initial_world_icons) {
        u8* cell = world_cell_of(world_map_layout, icon.row, icon.col);
        cell[cell_icon] = icon.location;
        if (icon.hidden) cell[cell_flags] |= world_icon_hidden;
    }
    // Every row of the cells shares one run string: passable on foot from
    // the first cell's left edge to the last cell's right edge.
    clear_travel_mask();
    const i32 left = world_grid_x, right = world_grid_x + world_cols * world_cell_width;
    // 0 for 167 pixels, then passable for 255 + 255 + 255 + 67 = 832 = 32 * 26 pixels (x
    // 167..998), then the closing pair, which gives 0 past the grid.
    const u8 runs[] = {0, static_cast<u8>(left), 1, 255, 1, 255, 1, 255,
                       1, static_cast<u8>(right - left - 3 * 255), 0, 0};
    static_assert(world_grid_x < 256 && world_cols * world_cell_width - 3 * 255 < 256);
    std::memcpy(travel_mask_runs, runs, sizeof runs);
    travel_mask_run_bytes = sizeof runs;
    // Rows 25..696 (24 * 28 pixels) all point at the one run string at offset 0.
    for (i32 y = world_grid_y; y < world_grid_y + world_rows * world_cell_height; ++y) travel_mask_offsets[y] = 0;
}

i32 read_worldmap_res() {
    const plat::file_handle opened = open_data_file(worldmap_res_name);
    if (opened < 0) {
        use_built_in_world_map();
        return 1;
    }
    scoped_file file(opened);
    // The clear runs before the read so that the bytes after the runs read in stay zero.
    clear_travel_mask();
    if (read_world_map_blocks(file.handle)) return 1;
    // After a failed read the mask is cleared again, so a partly read mask never stays in use.
    clear_travel_mask();
    return fail_bad_file(worldmap_res_name);
}

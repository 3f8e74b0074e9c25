// Entering a full-size location: the whole map file (256 x 160 cells, many
// of them blocked or zoned), 999 static sprites, 999 map objects, full
// interior lists, 200 piles, a village with its buildings, a party and
// groups of people and creatures. Compare with BM_ReadMapFileBaseline,
// which only reads the same file's bytes into memory in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "data/data_file.h"
#include "data/game_data.h"
#include "data/pool.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "shell/winmain.h"
#include "support/location_world.h"
#include "support/shell_harness.h"
#include "support/startup_set.h"
#include "support/unit_records.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/location_map.h"

namespace {

using namespace location_world;

// Every group, the village, the piles and the exit zones below are put in this one place, and each
// timed entry sets current_location to it first.
constexpr i32 place = village_place;
// Building b takes zone number b + 1 in the cell zone bits, so zones 1 to 62 are used; the first
// 62 map objects also take the still set.
constexpr i32 buildings = 62;

// The generator has a fixed seed, so every run builds and writes the same map bytes.
fixture::location_map_contents full_size_map() {
    std::mt19937 rng(7);
    fixture::location_map_contents map = blank_map();
    for (i32 b = 0; b < buildings; ++b) {
        const i32 row = 8 + (b / 8) * 30, col = 6 + (b % 8) * 19;
        // Buildings lie in rows of eight, 30 rows and 19 columns apart: b = 9 starts at row 38,
        // column 25, its zone spans (38, 25) to (47, 32) with zone number 10, and the indoor part
        // sits two cells inside that.
        map.mark_cells(row, col, row + 9, col + 7, static_cast<u32>(b + 1) << cell_zone_shift);
        map.mark_cells(row + 2, col + 2, row + 7, col + 5, cell_indoors);
        for (i32 k = 0; k < interior_sprite_limit; ++k)
            map.interiors[b].push_back(fixture::make_static_sprite(static_cast<u32>(1 + k), 10, 10));
    }
    // Random cells may repeat, so at most an eighth of the cells become blocked, zoned cells
    // included.
    for (i32 i = 0; i < cell_count / 8; ++i) map.cells[rng() % cell_count] |= cell_blocked;
    for (u8& level : map.light) level = static_cast<u8>(rng() % 20);
    // The first byte of each tile falls in 1 to 200 and the second in 0 to 2.
    for (terrain_tile& tile : map.tiles) tile = {static_cast<u8>(1 + rng() % 200), static_cast<u8>(rng() % 3)};
    for (i32 s = 0; s < static_sprite_limit; ++s)
        map.statics.push_back(fixture::make_static_sprite(static_cast<u32>(1 + s % 339), static_cast<i16>(9 * s), 40));
    for (i32 o = 0; o < map_object_limit; ++o) {
        // After the still objects, every third object is animated: o = 63 takes the animated set,
        // and o = 64 and 65 take the other still set.
        const i32 set = o < buildings ? still_set : (o % 3 == 0 ? animated_set : other_still_set);
        map.objects.push_back(fixture::make_map_object(set, static_cast<i16>(9 * o), 80));
    }
    map.water_tileset = 5;
    for (u8& block : map.water_mask) block = 1;
    return map;
}

// reset_world runs first so nothing from an earlier setup stays in the world records.
void populate_full_world() {
    reset_world();
    group& party = add_group(player_group_index, place, 0, 4, {128, 80, 128, 80}, side_player);
    party.entry_facing = 2;
    add_group(1, place, 20, 20, {100, 60, 140, 90});
    village& v = add_village(place, 1);
    for (i32 slot = 0; slot < 10; ++slot) v.slots[slot] = {static_cast<i8>(slot), 3, static_cast<u16>(slot), 0, 0};
    // Groups 2 to 4 each take the ten unit records from 100 + 10 * g, the same records
    // make_creature fills; group 3 uses units 130 to 139 and the rectangle {90, 20, 110, 60}.
    for (i32 g = 2; g < 5; ++g) {
        add_group(g, place, 100 + 10 * g, 10, {static_cast<u8>(30 * g), 20, static_cast<u8>(30 * g + 20), 60}, 0x02);
        for (i32 k = 0; k < 10; ++k) make_creature(&units[100 + 10 * g + k], g);
    }
    // The first 120 piles lie on cells (20 + p, 120 + p % 30), so p = 125 lands on (145, 125);
    // piles 120 to 159 pass p - 120 as the first index, and piles 160 to 199 pass p - 160 as the
    // second.
    for (i32 p = 0; p < 200; ++p) {
        const u16 item = test_support::new_item(0, 10);
        if (p < 120) add_world_pile(place, 20 + p, 120 + p % 30, {item});
        else if (p < 160) add_world_pile(place, 0, 0, {item}, 0, static_cast<i8>(p - 120), -1);
        else add_world_pile(place, 0, 0, {item}, 0, -1, static_cast<i8>(p - 160));
    }
    // Exit zone z spans columns 8z to 8z + 6, so z = 19 covers 152 to 158.
    for (i32 z = 0; z < 20; ++z) add_exit_zone(place, plain_place, 250, static_cast<u16>(z * 8), 254, static_cast<u16>(z * 8 + 6));
}

// The map bytes are built as a member initializer, before the constructor body runs; ready turns
// true only once every setup step has worked.
struct full_location {
    test_support::temp_folder folder;
    fixture::bytes file = fixture::location_map_bytes(full_size_map());
    bool ready = false;

    full_location() {
        test_support::reset_shell();
        std::strcpy(data_dir, folder.path().c_str());
        // Any failed step returns early with ready still false, and the destructor still closes
        // the archives and the pool.
        if (create_pool(fixture::test_pool_size) == 0 || !write_data_files(folder.path())) return;
        pixel_format = 16;
        if (load_game_data() != 1 || !fixture::write_file(folder.path(), "4.HD2", file)) return;
        populate_full_world();
        ready = true;
    }
    ~full_location() {
        close_run_archives();
        destroy_pool();
        // Clearing data_dir keeps later setups from opening files in this folder.
        data_dir[0] = '\0';
    }
};

void BM_EnterFullLocation(benchmark::State& state) {
    full_location world;
    if (!world.ready) {
        state.SkipWithError("the location could not be set up");
        return;
    }
    // The world is not restored between entries, so each entry after the first starts from what
    // the previous one left.
    for (auto _ : state) {
        current_location = place;
        // Any result other than 1 stops the run and reports the error.
        if (enter_location(0) != 1) {
            state.SkipWithError("the location could not be entered");
            break;
        }
        benchmark::DoNotOptimize(cell_map);
    }
    // The counters show the sprite and object counts after the last entry.
    state.counters["statics"] = static_sprite_count;
    state.counters["objects"] = map_object_count;
}
BENCHMARK(BM_EnterFullLocation)->Unit(benchmark::kMicrosecond);

void BM_ReadMapFileBaseline(benchmark::State& state) {
    full_location world;
    std::vector<u8> buffer(location_map_file_bytes);
    for (auto _ : state) {
        // The file is opened in each iteration, so the open is timed along with the read.
        const scoped_file file(open_data_file("4.HD2"));
        if (file.handle < 0 || !read_exactly(file.handle, buffer.data(), location_map_file_bytes)) {
            state.SkipWithError("the map file could not be read");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadMapFileBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

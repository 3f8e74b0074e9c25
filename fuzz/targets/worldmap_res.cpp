// WORLDMAP.RES: the initial world map and the travel mask. Every row of the
// mask is then read across the whole screen and every cell looked up, as
// travel and the world-map screen do.
#include "harness.h"
#include "support/world_map_writer.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

std::vector<fuzz::input> worldmap_seeds() {
    fixture::world_map_contents some;
    fixture::place_initial_icons(some);
    some.set_cell(9, 1, 4, 2, 4);
    fixture::paint_travel_mask(some, {{167, 25, 998, 696, 1}, {167, 25, 192, 696, 2}});
    return {fixture::worldmap_res_bytes({}), fixture::worldmap_res_bytes(some)};
}

// Reads everything the loaded map offers; a sum so that nothing is unused.
// A look-up at the screen's last column reads every run of a row that any
// point of the screen can reach.
u32 walk_world_map() {
    u32 sum = 0;
    for (i32 y = 0; y < travel_mask_rows; ++y)
        for (const i32 x : {0, 511, 1023}) sum += static_cast<u32>(mask_value_at(x, y, travel_mask_offsets, travel_mask_runs));
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) sum += world_cell_of(world_map_layout, row, col)[cell_terrain];
    // Finding a location reads the cells the same way whichever it is.
    for (const i32 location : {1, 99}) {
        i32 row = 0, col = 0;
        if (find_world_cell(location, &row, &col)) sum += static_cast<u32>(row * world_cols + col);
    }
    return sum;
}

}  // namespace

HEDRAN_FUZZ_TARGET(worldmap_res, worldmap_seeds) {
    fuzz::begin(0);
    fuzz::use_data_file("WORLDMAP.RES", data, size);
    const i32 result = read_worldmap_res();
    if (result) {
        volatile u32 sum = walk_world_map();
        (void)sum;
    }
    fuzz::end(result);
}

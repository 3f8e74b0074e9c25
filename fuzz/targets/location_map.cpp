// A location's map file "<n>.HD2", entered on a small world with groups,
// piles, a village and exit zones, and left again: every number the file
// gives is checked before it indexes a table, or the game stops with
// "Bad file <n>.HD2".
#include "harness.h"
#include "support/location_map_writer.h"
#include "support/location_world.h"

namespace {

std::vector<fuzz::input> location_map_seeds() {
    fixture::location_map_contents some = fixture::ringed_map();
    some.statics = {fixture::make_static_sprite(1, 100, 120), fixture::make_static_sprite(2, 900, 400)};
    some.objects = {fixture::make_map_object(30, 300, 300), fixture::make_map_object(31, 600, 200)};
    some.interiors[0] = {fixture::make_static_sprite(3, 310, 320)};
    some.light_at(5, 5) = 3;
    some.water_tileset = 1;
    some.water_block(1, 1) = 0x81;
    some.mark_cells(40, 40, 44, 44, (1u << cell_zone_shift) | cell_indoors);
    return {fixture::location_map_bytes(fixture::ringed_map()), fixture::location_map_bytes(some)};
}

}  // namespace

HEDRAN_FUZZ_TARGET(location_map, location_map_seeds) {
    if (enter_damaged_map(data, size) < 0) fuzz::fail("entering ended otherwise than entered or stopped");
}

// A location's map file "<n>.HD2" (given as its changes to a ringed map),
// entered on a small world with groups, piles, a village and exit zones, and
// left again: every number the file gives is checked before it indexes a
// table, or the game stops with "Bad file <n>.HD2".
//
// The small world is started once; before each input the world's records
// are made again and the sprite sets the last entry loaded are dropped, so
// that every input enters the world as start-up left it.
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "base/process.h"
#include "data/random.h"
#include "data/sprite_cache.h"
#include "harness.h"
#include "items/ground_piles.h"
#include "small_world.h"
#include "support/location_map_writer.h"
#include "support/location_world.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/location_map.h"

namespace {

using namespace location_world;

constexpr i32 place = garrison_place;
constexpr const char* map_name = "36.HD2";
constexpr const char* damaged_message = "Bad file 36.HD2";

// The changes of an input are made to open ground ringed by blocked cells,
// as every map is: an input that leaves the ring alone is entered as the
// game enters its maps, not searched cell by cell for where the map ends.
const fuzz::input& ringed_map() {
    static const fuzz::input file = fixture::location_map_bytes(fixture::ringed_map());
    return file;
}

std::vector<fuzz::input> location_map_seeds() {
    fixture::location_map_contents some = fixture::ringed_map();
    some.statics = {fixture::make_static_sprite(1, 100, 120), fixture::make_static_sprite(2, 900, 400)};
    some.objects = {fixture::make_map_object(30, 300, 300), fixture::make_map_object(31, 600, 200)};
    some.interiors[0] = {fixture::make_static_sprite(3, 310, 320)};
    some.light_at(5, 5) = 3;
    some.water_tileset = 1;
    some.water_block(1, 1) = 0x81;
    some.mark_cells(40, 40, 44, 44, (1u << cell_zone_shift) | cell_indoors);
    return {fuzz::changes_of(ringed_map(), ringed_map()),
            fuzz::changes_of(fixture::location_map_bytes(some), ringed_map()),
            fuzz::changes_of(fixture::location_map_bytes(rich_map()), ringed_map())};
}

// What the entry made of the map, for the replay's comparison.
void note_entry() {
    fuzz::note(std::hash<std::string_view>{}({reinterpret_cast<const char*>(cell_map), sizeof cell_map}));
    for (i32 i = 0; i < map_object_count; ++i)
        fuzz::note(static_cast<u64>(map_objects[i].kind) << 16 | map_objects[i].flags << 8 | map_objects[i].frame);
    fuzz::note(random_seed);
    fuzz::note(static_cast<u64>(static_sprite_count) << 32 | static_cast<u32>(map_object_count));
    fuzz::note(static_cast<u64>(location_pile_count));
}

}  // namespace

HEDRAN_FUZZ_TARGET(location_map, location_map_seeds) {
    fuzz::prepare_small_world(fuzz::begin_in_own_world("location_map"), place);
    const fuzz::file_bytes map = fuzz::file_from_changes(data, size, ringed_map());
    fuzz::use_data_file(map_name, map.data, map.size);
    current_location = place;
    const i32 result = enter_location(0);
    if (result == 1 && !quit_requested) {
        note_entry();
        leave_location(place);
    } else if (!quit_requested || std::strcmp(exit_message, damaged_message) != 0) {
        fuzz::fail("entering ended otherwise than entered or stopped naming the map");
    }
    fuzz::end(result);
}

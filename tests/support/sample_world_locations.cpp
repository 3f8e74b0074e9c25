// The map files of the sample world's places: the ship at sea where a game
// begins, the village of Kiringholm and the forest thicket. Each is open
// ground ringed by a border nobody crosses, which also bounds the view.
#include "support/location_map_writer.h"
#include "support/sample_world_map.h"
#include "support/sample_world_parts.h"

namespace sample_world {
namespace {

constexpr int ship_at_sea = 1;
constexpr int forest_thicket = 76;

}  // namespace

bool write_location_maps(const std::string& folder) {
    const fixture::location_map_contents map = fixture::ringed_map();
    for (const int location : {ship_at_sea, village_location, forest_thicket})
        if (!fixture::write_location_map(folder, location, map)) return false;
    return true;
}

}  // namespace sample_world

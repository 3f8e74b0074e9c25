// The map files of the sample world's places: Kiringholm, the forest
// thicket, the hamlet of Dubki and the desert clan's camp laid out by code,
// and the ship at sea
// (location 1), open ground ringed by a border nobody crosses, which also
// bounds the view.
#include "sample/sample_world_locations.h"

#include "support/location_map_writer.h"
#include "sample/sample_world_camp.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_hamlet.h"
#include "sample/sample_world_parts.h"
#include "sample/sample_world_places.h"

namespace sample_world {
namespace {

constexpr int ship_at_sea = 1;

}  // namespace

bool write_location_maps(const std::string& folder) {
    return fixture::write_location_map(folder, ship_at_sea, fixture::ringed_map()) &&
           fixture::write_location_map(folder, places::village, lay_out_village().painter.map) &&
           fixture::write_location_map(folder, places::forest, lay_out_forest().painter.map) &&
           fixture::write_location_map(folder, clan::hamlet, hamlet::lay_out().map) &&
           fixture::write_location_map(folder, clan::camp, camp::lay_out().map);
}

}  // namespace sample_world

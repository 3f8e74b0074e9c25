/*
 * Writes the files that start-up and a new game read, each from empty contents. The writers are
 * chained with &&, so the first failure skips the rest and the result is false.
 */
#include "support/startup_set.h"

#include "support/doll_res_writer.h"
#include "support/flames_res_writer.h"
#include "support/graph_res_writer.h"
#include "support/heroes_res_writer.h"
#include "support/interface_res_writer.h"
#include "support/lights_res_writer.h"
#include "support/location_map_writer.h"
#include "support/objects_res_writer.h"
#include "support/sounds_res_writer.h"
#include "support/voices_res_writer.h"
#include "support/world_db_writer.h"
#include "support/world_map_writer.h"

namespace fixture {

bool write_startup_set(const std::string& folder) {
    // write_objects_res takes a full path, not a folder, so a slash is added when missing: "data"
    // gives "data/OBJECTS.RES", and "" gives "OBJECTS.RES".
    const std::string slash = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return write_sounds_res(folder, {}) && write_voices_res(folder, {}) && write_graph_res(folder, {}) &&
           write_doll_res(folder, {}) && write_heroes_res(folder, {}) && write_lights_res(folder, {}) &&
           objects_res::write_objects_res(slash + "OBJECTS.RES", {}) && write_worldmap_res(folder, {});
}

bool write_new_game_set(const std::string& folder, i32 location) {
    // Builds on the start-up set, then adds QUESTS.RES, FLAMES.RES, INTERF.RES and a ringed map
    // for location.
    return write_startup_set(folder) && write_quests_res(folder, {}) && write_flames_res(folder, {}) &&
           write_interf_res(folder, {}) && write_location_map(folder, location, ringed_map());
}

}  // namespace fixture

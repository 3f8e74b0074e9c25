/*
 * Writes the sample world's data files into one folder through each format's writer. The chained
 * && stops at the first writer that fails, so the files after it are not written and false is
 * returned.
 */
#include "sample/sample_world.h"

#include "support/doll_res_writer.h"
#include "support/heroes_res_writer.h"
#include "support/lights_res_writer.h"
#include "support/objects_res_writer.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_parts.h"
#include "sample/sample_world_videos.h"

namespace fixture {

bool write_sample_world_start_up(const std::string& folder) {
    // The objects writer takes a full path, so a slash is added unless the folder is empty or ends
    // in one: "out" gives "out/OBJECTS.RES".
    const std::string slash = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return write_doll_pictures(folder, sample_world::art::doll_pictures()) &&
           write_heroes_res(folder, sample_world::art::human_figures()) &&
           write_lights_res(folder, sample_world::art::light_maps()) &&
           objects_res::write_objects_res(slash + "OBJECTS.RES", sample_world::art::object_sets()) &&
           sample_world::write_sounds(folder) && sample_world::write_game_screen_pictures(folder) &&
           sample_world::write_worlds(folder) && sample_world::write_world_map(folder) &&
           sample_world::write_location_maps(folder);
}

bool write_sample_world(const std::string& folder) {
    // The menu pictures, creation pictures and videos are written only after the start-up set
    // succeeds.
    return write_sample_world_start_up(folder) && sample_world::write_menu_pictures(folder) &&
           sample_world::write_creation_pictures(folder) && sample_world::videos::write_videos(folder);
}

}  // namespace fixture

#include "support/sample_world.h"

#include "support/doll_res_writer.h"
#include "support/heroes_res_writer.h"
#include "support/lights_res_writer.h"
#include "support/objects_res_writer.h"
#include "support/sample_world_parts.h"

namespace fixture {

bool write_sample_world(const std::string& folder) {
    const std::string slash = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // Paper-doll pictures, human animations, light maps and object sprite
    // sets come later; for now each file holds the smallest valid contents.
    return write_doll_res(folder, {}) && write_heroes_res(folder, {}) && write_lights_res(folder, {}) &&
           objects_res::write_objects_res(slash + "OBJECTS.RES", {}) && sample_world::write_sounds(folder) &&
           sample_world::write_game_screen_pictures(folder) && sample_world::write_menu_pictures(folder) &&
           sample_world::write_creation_pictures(folder) && sample_world::write_worlds(folder) &&
           sample_world::write_world_map(folder) && sample_world::write_location_maps(folder);
}

}  // namespace fixture

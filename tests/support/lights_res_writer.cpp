/*
 * Joins the missile light, the pile light and the tile masks in that order, with no header; each
 * part is as long as the contents hold.
 */
#include "support/lights_res_writer.h"

namespace fixture {

bytes lights_res_bytes(const lights_res_contents& contents) {
    bytes out = contents.missile_light;
    append(out, contents.pile_light);
    append(out, contents.tile_masks);
    return out;
}

bool write_lights_res(const std::string& folder, const lights_res_contents& contents) {
    return write_file(folder, "LIGHTS.RES", lights_res_bytes(contents));
}

}  // namespace fixture

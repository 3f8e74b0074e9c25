#pragma once
// Writes LIGHTS.RES from its layout: the missile light (64 x 64 levels), the
// pile light (64 x 43) and 19 tile light masks (114 x 64 each).
#include <string>

#include "support/fixture_bytes.h"

namespace fixture {

struct lights_res_contents {
    bytes missile_light = bytes(64 * 64, 0);
    bytes pile_light = bytes(64 * 43, 0);
    bytes tile_masks = bytes(19 * 114 * 64, 0);  // mask m at 7,296 m
};

bytes lights_res_bytes(const lights_res_contents& contents);
bool write_lights_res(const std::string& folder, const lights_res_contents& contents);

}  // namespace fixture

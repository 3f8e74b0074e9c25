#pragma once
// Pictures for busy location scenes (the location view's benchmarks and
// sameness tests): ellipses whose rows are several runs, as drawn figures
// and objects are, their shadow masks, diamond terrain tiles and lit light
// masks.
#include <vector>

#include "base/types.h"
#include "support/picture_builder.h"

namespace scene_pictures {

// An ellipse of w x h whose indices (from `base`) change along each row,
// with holes when asked.
picture_builder::grid ellipse(i32 w, i32 h, i32 base, bool holes = false);
// The same as an rle_sprite8, and as a shadow mask.
std::vector<u8> ellipse8(i32 w, i32 h, i32 base, bool holes = false);
std::vector<u8> ellipse_mask(i32 w, i32 h);
// A 114 x 64 diamond tile of indices 20 to 49, or a second layer of tufts
// over a third of it; with `black`, every 40th diagonal uses index 0.
std::vector<u8> diamond_tile(bool tufts, bool black = false);
// Fills the 19 tile light masks with lit ellipses, brighter mask by mask.
void fill_tile_light_masks();

}  // namespace scene_pictures

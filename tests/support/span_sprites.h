#pragma once
// Run-length pictures for the span buffer and lit-tile tests, written from
// rows of characters: '.' is transparent, any other character is an opaque
// pixel whose palette index is the character's own code.
#include <string>
#include <vector>

#include "base/types.h"

namespace span_sprites {

using rows = std::vector<std::string>;

// An rle_sprite8 of the rows (width: the longest row unless given).
std::vector<u8> sprite8(const rows& pixels, int width = 0);
// A shadow_mask: the same runs with no pixel bytes.
std::vector<u8> mask(const rows& pixels, int width = 0);
// A picture from raw row code streams (each row's bytes as given, the final
// 0 included or not); row_bytes are the streams' lengths.
std::vector<u8> from_codes(int width, const std::vector<std::vector<u8>>& streams);

}  // namespace span_sprites

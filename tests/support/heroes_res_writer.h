#pragma once
// Writes HEROES.RES from its layout: the human animation table (21 actions x
// 8 facings x 48 bytes), 1450 u32 slots (0 in the file), 1450 i32 file
// offsets of the frames (ascending; the value after the last frame's start
// is its end, then 0), then the frames back to back.
#include <string>
#include <vector>

#include "support/fixture_bytes.h"

namespace fixture {

constexpr std::size_t heroes_offsets_at = 8064 + 1450 * 4;  // where the frame offsets start
constexpr std::size_t heroes_header_size = heroes_offsets_at + 1450 * 4;

struct heroes_res_contents {
    bytes animation_table = bytes(8064, 0);
    std::vector<bytes> frames;  // at most 1450; with 1450 the last has no end mark
};

bytes heroes_res_bytes(const heroes_res_contents& contents);
bool write_heroes_res(const std::string& folder, const heroes_res_contents& contents);

}  // namespace fixture

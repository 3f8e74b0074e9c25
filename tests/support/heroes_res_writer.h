#pragma once
// Writes HEROES.RES from its layout: the human animation table (21 actions x
// 8 facings x 48 bytes), 1450 u32 slots (0 in the file), 1450 i32 file
// offsets of the frames (ascending; the value after the last frame's start
// is its end, then 0), then the frames back to back.
#include <map>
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

// Entry [action][facing] of the animation table: the frame count and up to
// 23 frame numbers.
void set_human_animation(heroes_res_contents& contents, int action, int facing, const std::vector<int>& frames);

// One human figure frame, as a record of two tables of 56 layers {u16
// offset from the record's start (0 = none), i16 row} (shadows at 0,
// pictures at 224), followed by the layers' pictures.
struct human_layer {
    int row;        // picture: first row within the 256 x 150 figure; shadow: rows down from its origin
    bytes picture;  // rle_sprite8 for a picture layer, shadow_mask for a shadow
};
struct human_frame {
    std::map<int, human_layer> pictures;  // by layer number 0-55
    std::map<int, human_layer> shadows;
    std::map<int, int> same_as;  // layer -> the layer whose picture and shadow it shows too
};
constexpr int human_frame_header = 448;
bytes human_frame_bytes(const human_frame& frame);

}  // namespace fixture

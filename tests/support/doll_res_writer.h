#pragma once
// Writes DOLL.RES from its layout: u32 L; 1000 i32 offsets into the data
// (the first negative one ends the list); L bytes of pictures, each a
// palette of 256 colours stored 5:6:5 followed by an rle_sprite8. This
// writer starts every picture at an even offset (the game also reads
// pictures at odd ones).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "support/fixture_bytes.h"

namespace fixture {

struct doll_picture_entry {
    std::array<u16, 256> palette565{};
    bytes picture;  // an rle_sprite8
};

struct doll_res_contents {
    std::vector<doll_picture_entry> pictures;  // at most 1000; the list ends after the last
};

bytes doll_res_bytes(const doll_res_contents& contents);
bool write_doll_res(const std::string& folder, const doll_res_contents& contents);

// The contents for pictures at chosen numbers: the numbers between them
// (and below the first) get the same empty picture, stored once.
bytes doll_pictures_bytes(const std::map<int, doll_picture_entry>& pictures);
bool write_doll_pictures(const std::string& folder, const std::map<int, doll_picture_entry>& pictures);

}  // namespace fixture

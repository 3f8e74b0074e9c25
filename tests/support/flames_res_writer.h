#pragma once
// Writes FLAMES.RES from its layout: 74 x {u32 length; rle_sprite16 (5:5:5)}.
#include <string>
#include <vector>

#include "support/fixture_bytes.h"

namespace fixture {

struct flames_res_contents {
    std::vector<bytes> frames;  // frames not given are the empty picture
};

bytes flames_res_bytes(const flames_res_contents& contents);
bool write_flames_res(const std::string& folder, const flames_res_contents& contents);

}  // namespace fixture

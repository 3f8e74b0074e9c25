#pragma once
// A screen set put in place without a file: interface pictures laid out in a
// buffer that stands for the screen block, their image table entries set,
// and everything put back when it goes out of scope. For tests of what the
// screens draw, not of the loaders.
#include <utility>
#include <vector>

#include "base/types.h"
#include "support/fixture_bytes.h"

namespace test_support {

class screen_set {
public:
    // Pictures by image index, with the palette offset of an 8-bit picture
    // (0 for a 16-bit one).
    struct picture {
        i32 index;
        fixture::bytes bytes;
        u32 palette_offset = 0;
    };
    explicit screen_set(const std::vector<picture>& pictures);
    ~screen_set();
    screen_set(const screen_set&) = delete;
    screen_set& operator=(const screen_set&) = delete;

private:
    std::vector<u8> block_;
    std::vector<i32> indexes_;
};

}  // namespace test_support

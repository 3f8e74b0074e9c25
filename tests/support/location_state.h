#pragma once
// A clean current location for the pile and building tests: no piles in the
// world or the location, an empty cell map, no sprites or map objects, and
// interface pictures of chosen sizes in a screen block of the test's own.
#include <vector>

#include "base/types.h"

namespace test_support {

// Clears the unit, group and item records too (reset_unit_records), sets
// `current_location` (not yet left) and forgets any village.
void reset_location_state(i32 location);

// Interface images of given sizes (pictures with empty rows) installed as
// the screen block; the block goes again when the object dies.
class picture_sizes {
public:
    picture_sizes& add(i32 image, u16 width, u16 height);
    void install();
    ~picture_sizes();

private:
    std::vector<u8> block_;
    bool installed_ = false;
};

}  // namespace test_support

/*
 * Installs pictures into the global image table and screen block when constructed, and clears them
 * again when destroyed.
 */
#include "support/screen_set.h"

#include "data/interface_pictures.h"

namespace test_support {

screen_set::screen_set(const std::vector<picture>& pictures) {
    for (const picture& p : pictures) {
        image_table[p.index] = {static_cast<u32>(block_.size()), p.palette_offset};
        indexes_.push_back(p.index);
        block_.insert(block_.end(), p.bytes.begin(), p.bytes.end());
        while (block_.size() % 4 != 0) block_.push_back(0);
    }
    // The pointer stays valid because block_ is not changed after construction.
    screen_block = block_.data();
    screen_block_fill = static_cast<u32>(block_.size());
}

screen_set::~screen_set() {
    // Only the indices this set filled are reset.
    for (const i32 index : indexes_) image_table[index] = {image_offset_none, 0};
    screen_block = nullptr;
    screen_block_fill = 0;
}

}  // namespace test_support

// Loading a save slot that was read and checked whole: the world of the
// saved hero's class is read again and the slot's arrays replace it. Entering
// the party's location again is the rules' work, done by the caller.
#include <algorithm>

#include "base/process.h"
#include "data/save_slot_image.h"
#include "data/world_database.h"

namespace {

// The piles of `world_piles` in use end at the last record that names a
// location, wherever free records lie before it.
i32 world_piles_in_use_from_the_end() {
    i32 count = world_pile_capacity;
    while (count > 0 && world_piles[count - 1].location == 0) --count;
    return count;
}

}  // namespace

i32 restore_checked_slot(const save_slot_image& image) {
    if (!load_flames()) return 0;
    // The world database of the saved hero's class brings what the slot does
    // not hold (the exit zones, the script); the slot's records, checked
    // already, replace the rest.
    if (!load_world(image.units[0].body_type, false)) return 0;
    restore_world(image);
    world_pile_count = world_piles_in_use_from_the_end();
    return 1;
}

// Loading a save slot that was read and checked whole: the world of the
// saved hero's class is read again, the slot's arrays replace it, and the
// party's location is entered again around the party as it stood.
#include <algorithm>
#include <cstring>

#include "base/process.h"
#include "data/interface_pictures.h"
#include "data/save_slot_image.h"
#include "data/world_database.h"
#include "gfx/frame_buffer.h"
#include "items/ground_piles.h"
#include "items/location_piles.h"
#include "units/animation.h"
#include "world/enter_location.h"
#include "world/location_groups.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace {

constexpr i32 random_locations[random_location_pool_size] = {45, 50, 51, 52, 53, 54};

// The piles of `world_piles` in use end at the last record that names a
// location, wherever free records lie before it.
i32 world_piles_in_use_from_the_end() {
    i32 count = world_pile_capacity;
    while (count > 0 && world_piles[count - 1].location == 0) --count;
    return count;
}

// The party's members stand on their cells again, each showing its frame.
void stand_the_party() {
    for (i32 k = 0; k < group_member_count(player_group); ++k) {
        unit* member = group_member(player_group, k);
        if (unit_is_able(member)) mark_unit_cell(member);
        unit_anim_refresh(member);
    }
}

// The hidden places whose icon the world map already shows have been found.
void refill_random_locations() {
    std::memcpy(random_location_pool, random_locations, sizeof random_location_pool);
    for (i32& entry : random_location_pool)
        for (i32 c = 0; c < world_cell_count; ++c)
            if (world_map[c * world_cell_bytes + cell_icon] == entry) entry = 0;
}

}  // namespace

i32 restore_checked_slot(const save_slot_image& image) {
    if (!load_flames()) return 0;
    // The world database of the saved hero's class brings what the slot does
    // not hold (the exit zones, the script); the slot's records, checked
    // already, replace the rest.
    if (!load_world(image.units[0].body_type, false)) return 0;
    restore_world(image);
    update_party_cell();
    world_pile_count = world_piles_in_use_from_the_end();
    current_location = player_group->location_id;
    if (!load_interf_res()) return 0;
    if (!enter_location(1)) {
        // A damaged map has already stopped the game naming its file.
        stop_unentered_location("Map not found!");
        return 0;
    }
    // Entering clears the missiles of the place left; those of the saved
    // game fly on.
    missile_count = image.header.missile_count;
    stand_the_party();
    link_location_piles();
    refill_random_locations();
    return 1;
}

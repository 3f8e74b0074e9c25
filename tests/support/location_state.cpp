/*
 * Resets the global location state for the pile and building tests, and builds a screen block of
 * blank interface pictures. reset_location_state zeroes the pile, cell, sprite, object and village
 * arrays and their counts, then sets the current location and panel. picture_sizes collects
 * picture bytes in its own vector through add, and install points screen_block at that vector. Its
 * destructor clears screen_block only if install ran, so the object must outlive any use of the
 * block.
 */
#include "support/location_state.h"

#include <cstring>

#include "data/interface_pictures.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/travel.h"
#include "world/locations.h"

namespace test_support {

void reset_location_state(i32 location) {
    reset_unit_records();
    std::memset(world_piles, 0, sizeof world_piles);
    std::memset(location_piles, 0, sizeof location_piles);
    world_pile_count = 0;
    location_pile_count = 0;
    std::memset(cell_map, 0, sizeof cell_map);
    std::memset(static_sprites, 0, sizeof static_sprites);
    std::memset(map_objects, 0, sizeof map_objects);
    std::memset(interior_sprites, 0, sizeof interior_sprites);
    std::memset(interior_sprite_counts, 0, sizeof interior_sprite_counts);
    std::memset(villages, 0, sizeof villages);
    static_sprite_count = 0;
    map_object_count = 0;
    current_location = location;
    location_left = 0;
    current_village = nullptr;
    ship_location = 0;
    panel_mode = panel_map;
    bag_strip_unit = 0;
}

// Each picture is a 4-byte little-endian width and height followed by 2 zero bytes per row. For
// example, width 300 and height 2 appends 2C 01 02 00 and then four zeros, 8 bytes in all. Calls
// to add belong before install, which records the vector's current pointer and size.
picture_sizes& picture_sizes::add(i32 image, u16 width, u16 height) {
    // Images not added name no picture.
    if (block_.empty())
        for (image_entry& entry : image_table) entry.offset = image_offset_none;
    image_table[image].offset = static_cast<u32>(block_.size());
    const u8 header[4] = {static_cast<u8>(width), static_cast<u8>(width >> 8), static_cast<u8>(height),
                          static_cast<u8>(height >> 8)};
    block_.insert(block_.end(), header, header + 4);
    block_.resize(block_.size() + 2u * height, 0);  // every row empty
    return *this;
}

// Lends the vector's storage to screen_block without copying; screen_block_fill records its size
// at this moment.
void picture_sizes::install() {
    screen_block = block_.data();
    screen_block_fill = static_cast<u32>(block_.size());
    installed_ = true;
}

// Does nothing unless install ran, so an object that was never installed leaves any other block in
// place.
picture_sizes::~picture_sizes() {
    if (!installed_) return;
    screen_block = nullptr;
    screen_block_fill = 0;
}

}  // namespace test_support

// The rich place of the small world, which uses every step of entering and
// leaving, and the driver that enters it from damaged map files.
#include <cstring>
#include <vector>

#include "data/game_data.h"
#include "data/pool.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/picture.h"
#include "items/items.h"
#include "shell/winmain.h"
#include "support/fixture_bytes.h"
#include "support/location_world.h"
#include "support/shell_harness.h"
#include "support/startup_set.h"
#include "support/unit_records.h"
#include "village/buildings.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/travel.h"

namespace location_world {

namespace {

constexpr i32 building_count = 4;
constexpr i32 rich_static_count = 30;
constexpr i32 rich_object_count = 10;

// The zone field holds the object index plus one, so object 0 gives the value 1 rather than 0.
u32 zone_bits(i32 object) { return static_cast<u32>(object + 1) << cell_zone_shift; }

// Group player_group_index holds units 0 to 2 on cell (128, 80). Each gets a bag item and an item
// in the second equipment entry. Only unit 0 gets person_id 255.
void add_party(i32 location) {
    group& party = add_group(player_group_index, location, 0, 3, {128, 80, 128, 80}, side_player);
    party.entry_facing = 2;
    for (i32 k = 0; k < 3; ++k) {
        give_item(&units[k], unit_entry_bag);
        give_item(&units[k], unit_entry_equipment + 1);
    }
    units[0].person_id = 255;
}

void add_villagers(i32 location) {
    add_group(1, location, 20, 4, {100, 60, 110, 70});
    // add_village comes after add_group, because add_group clears the group record and would erase
    // the nation that add_village sets.
    village& v = add_village(location, 1);
    // Units 20 to 23 get person ids equal to their unit index and money of 10, 20, 30 and 40. Each
    // gets a bag item and a worn item and becomes specialist k of the village.
    for (i32 k = 0; k < 4; ++k) {
        unit* u = &units[20 + k];
        u->person_id = static_cast<u8>(20 + k);
        u->money = 10 * (k + 1);
        give_item(u, unit_entry_bag);
        give_item(u, unit_entry_worn);
        v.specialist[k] = static_cast<u16>(20 + k);
    }
    // Slots 0 to 3 get type and object 0 to 3, matching the four zoned building areas and the
    // still-set map objects 0 to 3 in rich_map.
    for (i32 slot = 0; slot < building_count; ++slot) {
        v.slots[slot].type = static_cast<i8>(slot);
        v.slots[slot].state = static_cast<i8>(slot + 2);  // 2 building, 3 standing, 4 burning, 5 collapsed
        v.slots[slot].object = static_cast<u16>(slot);
    }
    v.merchant_goods[0] = test_support::new_item(6, 60);
}

// Group 2 holds units 40 to 42 with sides 0x02 and hostility 0x01. By k % 2 they become creatures
// of sets 2, 3 and 2, and unit 42 starts in action_rise.
void add_creatures(i32 location) {
    group& band = add_group(2, location, 40, 3, {40, 40, 50, 50}, 0x02);
    band.hostility = 0x01;
    for (i32 k = 0; k < 3; ++k) {
        make_creature(&units[40 + k], 2 + k % 2);
        give_item(&units[40 + k], unit_entry_bag);
    }
    units[42].action = action_rise;
}

// Makes five piles on cells (60,30), (62,31) up to (68,34), each with two items and 5 money. Three
// held piles have owners object 4, sprite 2, and object 1 with sprite 0. A final pile belongs to
// plain_place instead.
void add_piles(i32 location) {
    for (i32 k = 0; k < 5; ++k)
        add_world_pile(location, 60 + 2 * k, 30 + k, {test_support::new_item(0, 10), test_support::new_item(2, 30)}, 5);
    add_world_pile(location, 0, 0, {test_support::new_item(0, 10)}, 0, 4, -1);
    add_world_pile(location, 0, 0, {test_support::new_item(0, 10)}, 0, -1, 2);
    add_world_pile(location, 0, 0, {test_support::new_item(0, 10)}, 0, 1, 0);
    add_world_pile(plain_place, 50, 50, {test_support::new_item(0, 10)});
}

}  // namespace

// Starts from the ringed map. Each of the four building areas is 7x7 cells at rows 70, 82, 94 and
// 106, columns 90 to 96, zoned to object b. Each has an indoor 3x3 core at columns 92 to 94.
fixture::location_map_contents rich_map() {
    fixture::location_map_contents map = blank_map();
    map.mark_cells(20, 20, 30, 40, cell_blocked);
    map.mark_cells(200, 100, 210, 150, cell_wall | cell_blocked);
    for (i32 b = 0; b < building_count; ++b) {
        const i32 row = 70 + 12 * b;
        map.mark_cells(row, 90, row + 6, 96, zone_bits(b));
        map.mark_cells(row + 2, 92, row + 4, 94, cell_indoors);
        // Each building's interior list holds two sprites, 3 and 4, which leaves room for the end
        // markers in the written file.
        map.interiors[b] = {fixture::make_static_sprite(3, 10, 10), fixture::make_static_sprite(4, 20, 20)};
    }
    // Light values 1 to 19 run down column 10 from row 10. Diagonal tiles (t, t) for t below 40
    // get first field t+1 and second field t % 3.
    for (i32 t = 0; t < 19; ++t) map.light_at(10 + t, 10) = static_cast<u8>(t + 1);
    for (i32 t = 0; t < 40; ++t) map.tile(t, t) = {static_cast<u8>(t + 1), static_cast<u8>(t % 3)};
    // Thirty static sprites, numbered 1 to 30, sit at x = 0, 100, up to 2900, with y = 300.
    for (i32 s = 0; s < rich_static_count; ++s)
        map.statics.push_back(fixture::make_static_sprite(static_cast<u32>(1 + s), static_cast<i16>(100 * s), 300));
    for (i32 o = 0; o < rich_object_count; ++o) {
        // Objects 0 to 3 use still_set for the buildings. From 4 upward, odd o gives animated_set
        // and even o gives other_still_set: 5, 7 and 9 are animated, while 4, 6 and 8 are still.
        const i32 set = o < building_count ? still_set : (o % 2 ? animated_set : other_still_set);
        map.objects.push_back(fixture::make_map_object(set, static_cast<i16>(200 * o), 500));
    }
    map.water_tileset = 5;
    map.water_block(3, 4) = 1;
    return map;
}

// The party is added before the villagers, whose group 1 must exist before add_village. The
// garrison templates use units 100 to 105, clear of the units 0-2, 20-23 and 40-42 used by the
// other groups.
void populate_rich_world(i32 location) {
    put_icon(location);
    add_party(location);
    add_villagers(location);
    add_creatures(location);
    add_garrison_templates(100, 2);
    add_piles(location);
    // Makes three exit zones: one to plain_place, one with target -2, and one from plain_place
    // back to this location.
    add_exit_zone(location, plain_place, 250, 10, 254, 20);
    add_exit_zone(location, -2, 5, 150, 9, 158);
    add_exit_zone(plain_place, location, 1, 1, 3, 3);
}

}  // namespace location_world

namespace {

using namespace location_world;

// The damaged map is entered as garrison_place, 36, which is why the expected message names
// 36.HD2.
constexpr i32 damaged_place = garrison_place;
constexpr const char* damaged_message = "Bad file 36.HD2";

// A function-local static, so the temporary folder is made on the first call and is reused by
// every later start.
test_support::temp_folder& small_world_folder() {
    static test_support::temp_folder folder;
    return folder;
}

// The data files are written once per program run. Later starts reuse them, even after
// stop_small_world.
bool small_world_written = false;

}  // namespace

// The exit on a bad file released the pool and the archives: the world is
// started again whenever they are gone.
bool start_small_world() {
    const std::string& dir = small_world_folder().path();
    // Returns true at once while the pool exists, OBJECTS.RES is open and data_dir still names
    // this folder.
    if (pool_base != nullptr && objects_res_file >= 0 && dir == data_dir) return true;
    test_support::reset_shell();
    std::strcpy(data_dir, dir.c_str());
    if (create_pool(fixture::test_pool_size) == 0) return false;
    if (!small_world_written && !write_data_files(dir)) return false;
    small_world_written = true;
    pixel_format = 16;
    // Start-up converts the built-in fonts for the display; they are put
    // back so that other tests find them as stored.
    const std::vector<u8> fonts(font_glyph_store, font_glyph_store + font_glyph_store_size);
    // Only a result of 1 counts as started. The fonts are restored whatever the result.
    const i32 started = load_game_data();
    std::memcpy(font_glyph_store, fonts.data(), fonts.size());
    return started == 1;
}

// Every call resets the world and fills the rich place again, so each run starts from the same
// records, and the given bytes replace the place's map file.
i32 enter_damaged_map(const u8* data, std::size_t size) {
    if (!start_small_world()) return -1;
    reset_world();
    populate_rich_world(damaged_place);
    if (!fixture::write_file(data_dir, std::to_string(damaged_place) + ".HD2", fixture::bytes(data, data + size)))
        return -1;
    current_location = damaged_place;
    // Success needs enter_location to return 1 with no quit request. The place is left again
    // before 1 is returned.
    if (enter_location(0) == 1 && !quit_requested) {
        leave_location(damaged_place);
        return 1;
    }
    // A quit with any other message, or a failed entry with no quit, gives -1.
    if (!quit_requested || std::strcmp(exit_message, damaged_message) != 0) return -1;
    // Clears the quit request, exit code and message so that later code runs as if the stop had
    // not happened.
    quit_requested = 0;
    exit_code = 0;
    exit_message[0] = '\0';
    return 0;
}

// The archives close before the pool is destroyed. Emptying data_dir makes start_small_world's
// folder check fail, so the next start builds the world again.
void stop_small_world() {
    close_run_archives();
    destroy_pool();
    data_dir[0] = '\0';
}

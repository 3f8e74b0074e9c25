/*
 * Builds the small test world. write_data_files writes the data files a location needs: sprite
 * pictures, creature and object sprite sets, and sounds. reset_world clears the global record
 * arrays and puts the hero alone in the player group. The add_ helpers then write straight into
 * those global arrays and return a reference to the record they filled, so a test can adjust it.
 * Helpers that take the next slot from a count, and add_village's search for a free village, rely
 * on the caller staying within the array sizes.
 */
#include "support/location_world.h"

#include <cstring>

#include "data/game_data.h"
#include "data/random.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/items.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/winmain.h"
#include "support/graph_res_writer.h"
#include "support/objects_res_writer.h"
#include "support/sounds_res_writer.h"
#include "support/startup_set.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/missiles.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace location_world {

namespace {

// Location sound ids from 300 upward are ambient sounds, grouped eight to a location by the modulo
// in location_sounds.
constexpr i32 ambient_first = 300;

// Every action and facing plays frames 0 to 3 in order. The frame data is 64 zero bytes, and the
// header's frame records keep the blank header's none offsets.
objects_res::objects_res_set creature_set() {
    creature_sprite_set header = objects_res::blank_creature_header();
    for (auto& action : header.animations)
        for (creature_animation& facing : action) {
            facing.frame_count = creature_frames;
            for (i32 k = 0; k < creature_frames; ++k) facing.frames[k] = static_cast<i16>(k);
        }
    return {objects_res::header_bytes(header), std::vector<u8>(creature_data_bytes, 0)};
}

// Both variants put a 2x2 RLE picture at offset 0 of a 96-byte data block as frame 0. The animated
// variant declares four frames, but frames 1 to 3 keep the blank header's none offsets.
objects_res::objects_res_set object_set(bool animated) {
    object_sprite_set header = objects_res::blank_object_header();
    std::vector<u8> data = objects_res::rle_sprite8_bytes(2, 2);
    data.resize(object_data_bytes, 0);
    header.frames[0].picture_offset = 0;
    header.frame_count = 1;
    if (animated) {
        header.frame_count = creature_frames;
        header.frame_delay = animated_delay;
        header.flame_count = 2;
        header.flames[0].type = 1;
        header.flames[1].type = 5;
    }
    return {objects_res::header_bytes(header), data};
}

fixture::archive_entries location_sounds() {
    fixture::archive_entries sounds;
    for (i32 id = location_sound_first; id <= location_sound_last; ++id) {
        // With ambient_first 300 and slot 3, ids 303, 311, 319 and so on are left out, while 300
        // to 302 and 304 to 310 are kept.
        const bool absent = id >= ambient_first && (id - ambient_first) % 8 == absent_ambient_slot;
        if (!absent) sounds[id] = {1, 2};
    }
    return sounds;
}

// Zeroes every record array reset_world relies on, along with the pile and exit zone counts.
void clear_world_arrays() {
    test_support::reset_unit_records();
    std::memset(world_piles, 0, sizeof world_piles);
    std::memset(location_piles, 0, sizeof location_piles);
    std::memset(villages, 0, sizeof villages);
    std::memset(raider_parties, 0, sizeof raider_parties);
    std::memset(exit_zones, 0, sizeof exit_zones);
    std::memset(garrison_state, 0, sizeof garrison_state);
    std::memset(world_map, 0, sizeof world_map);
    std::memset(quest_states, 0, sizeof quest_states);
    std::memset(visited_locations, 0, sizeof visited_locations);
    world_pile_count = location_pile_count = exit_zone_count = 0;
}

}  // namespace

// The start-up set is written first; if it fails, nothing else is written. Each GRAPH.RES sprite
// gets a 2x2 picture, and its first field is 512 times i mod 8, so sprite 9 gets 512.
bool write_data_files(const std::string& folder) {
    if (!fixture::write_startup_set(folder)) return false;
    fixture::graph_res_contents graph;
    for (i32 i = 0; i < graph_sprites; ++i) graph.sprites.push_back({512u * (i % 8), objects_res::rle_sprite8_bytes(2, 2)});
    objects_res::objects_res_contents sets;
    // Every id below creature_set_count gets the same creature set; ids 40, 41 and 42 then get
    // object sets.
    for (i32 id = 0; id < creature_set_count; ++id) sets[id] = creature_set();
    sets[still_set] = object_set(false);
    sets[animated_set] = object_set(true);
    sets[other_still_set] = object_set(false);
    // OBJECTS.RES is written by full path, so a slash is added only when missing. An empty folder
    // stays empty, which leaves the bare file name.
    const std::string slash = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The && chain stops at the first failing write, and any later files are then not written.
    return fixture::write_graph_res(folder, graph) && objects_res::write_objects_res(slash + "OBJECTS.RES", sets) &&
           fixture::write_sounds_res(folder, location_sounds());
}

// clear_world_arrays wipes units and groups before the hero is made. `party = {}` then replaces
// the whole player group record before its fields are set.
void reset_world() {
    clear_world_arrays();
    unit* h = test_support::make_human(0);
    h->group_index = player_group_index;
    h->row = 128;
    h->col = 80;
    group& party = groups[player_group_index];
    party = {};
    party.count = 1;
    party.sides = side_player;
    party.home_row_min = 128;
    party.home_col_min = 80;
    party.entry_facing = 2;
    current_location = -1;
    ship_location = 0;
    game_ticks = 1;
    random_seed = 1;
    picture_shown = 0;
    game_mode = mode_in_game;
    panel_mode = panel_map;
    current_village = nullptr;
    script_village = nullptr;
    location_left = 0;
    sprite_queue_length = 0;
    sound_queue_length = 0;
    missile_count = 0;
    cursor_mode = cursor_plain;
    for (unit*& entry : selection) entry = nullptr;
    // Every selection slot is cleared first, so only slot 0 holds the hero.
    selection[0] = hero;
    current_unit = nullptr;
    // The party's world cell is the icon cell, so put_icon places icons where the party stands.
    party_cell_row = icon_row;
    party_cell_col = icon_col;
}

fixture::location_map_contents blank_map() { return fixture::ringed_map(); }

bool write_map(i32 location, const fixture::location_map_contents& map) {
    return fixture::write_location_map(data_dir, location, map);
}

// The location goes into both the icon byte and the arrival byte of the cell. The u8 cast keeps
// only the low byte, so locations must be below 256.
void put_icon(i32 location, u8 terrain) {
    u8* cell = world_cell(icon_row, icon_col);
    cell[cell_icon] = static_cast<u8>(location);
    cell[cell_terrain] = terrain;
    cell[cell_arrival] = static_cast<u8>(location);
}

// The group record is reset, then `count` humans are made at units[first] onward, each standing on
// the home rectangle's top-left cell. first_unit is narrowed to i16 and count to i8.
group& add_group(i32 g, i32 location, i32 first, i32 count, cell_area home, u8 sides) {
    group& band = groups[g];
    band = {};
    band.first_unit = static_cast<i16>(first);
    band.count = static_cast<i8>(count);
    band.location_id = static_cast<i16>(location);
    band.sides = sides;
    band.home_row_min = home.row_min;
    band.home_col_min = home.col_min;
    band.home_row_max = home.row_max;
    band.home_col_max = home.col_max;
    for (i32 k = 0; k < count; ++k) {
        unit* u = test_support::make_human(first + k);
        u->group_index = static_cast<u8>(g);
        u->row = home.row_min;
        u->col = home.col_min;
    }
    return band;
}

// Only kind and body_type change; group, position and items are kept. body_type holds the set
// narrowed to i8.
unit* make_creature(unit* u, i32 set, u8 letter) {
    u->kind = letter;  // a creature's whole kind byte is its letter
    u->body_type = static_cast<i8>(set);
    return u;
}

// Creates the item through new_item with a fixed second argument of 10, then stores its index in
// the given entry.
u16 give_item(unit* u, i32 entry, i8 category) {
    const u16 item = test_support::new_item(category, 10);
    set_unit_item_entry(u, entry, item);
    return item;
}

// Takes the next world_piles slot by post-incrementing world_pile_count. Items fill from index 0
// in list order, and the other item slots stay zero because the record is reset.
ground_pile& add_world_pile(i32 location, i32 row, i32 col, std::initializer_list<u16> pile_items, i16 money,
                            i8 owner_object, i8 owner_sprite) {
    ground_pile& pile = world_piles[world_pile_count++];
    pile = {};
    pile.location = static_cast<u8>(location);
    pile.row = static_cast<u8>(row);
    pile.col = static_cast<u8>(col);
    pile.script = pile_plain;
    pile.owner_object = owner_object;
    pile.owner_sprite = owner_sprite;
    pile.template_index = -1;
    pile.money = money;
    i32 k = 0;
    for (u16 item : pile_items) pile.items[k++] = item;
    pile.sprite = generic_pile_sprite;
    return pile;
}

// Takes the next exit_zones slot. The target is stored as given, including negative values such as
// the -2 used by the rich world.
exit_zone& add_exit_zone(i32 location, i32 target, u16 row0, u16 col0, u16 row1, u16 col1) {
    exit_zone& zone = exit_zones[exit_zone_count++];
    zone = {};
    zone.location = static_cast<i8>(location);
    zone.target = static_cast<i8>(target);
    zone.first_row = row0;
    zone.first_col = col0;
    zone.last_row = row1;
    zone.last_col = col1;
    return zone;
}

// The first village whose location is 0 is taken, so location 0 marks a free slot. This sets
// nation 1 on the defending group, so the group must already be made: add_group would clear that
// field.
village& add_village(i32 location, i32 defenders) {
    village* v = &villages[0];
    while (v->location != 0) ++v;
    *v = {};
    v->location = static_cast<u8>(location);
    v->defenders = static_cast<u8>(defenders);
    // Every building slot starts with type -1. add_villagers later sets types for the slots it
    // uses.
    for (building_slot& slot : v->slots) slot.type = -1;
    groups[defenders].nation = 1;
    return *v;
}

// Makes three template groups, 10 to 12, on locations first_garrison_template + t. Template t uses
// units starting at first + t * members: first 100 and members 2 give units 100-101, 102-103 and
// 104-105. Each member is made a creature of set 2 and gets the same sides and hostility as the
// rich world's creature band.
void add_garrison_templates(i32 first, i32 members) {
    for (i32 t = 0; t < 3; ++t) {
        const i32 from = first + t * members;
        group& model = add_group(10 + t, first_garrison_template + t, from, members);
        model.sides = 0x02;
        model.hostility = 0x01;
        for (i32 k = 0; k < members; ++k) {
            unit* u = make_creature(&units[from + k], 2);
            u->group_index = static_cast<u8>(10 + t);
            give_item(u, unit_entry_bag);
            give_item(u, unit_entry_equipment);
        }
    }
}

}  // namespace location_world

#include "world/enter_location.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/process.h"
#include "data/data_file.h"
#include "data/game_data.h"
#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/interface_pictures.h"
#include "data/pool.h"
#include "data/sound_archive.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/display.h"
#include "gfx/draw_requests.h"
#include "gfx/lit_tile.h"
#include "items/ground_piles.h"
#include "items/location_piles.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/quest_states.h"
#include "script/script_ops.h"
#include "sound/media.h"
#include "units/missiles.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/restock.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/exit_zone_cells.h"
#include "world/garrison.h"
#include "world/location_groups.h"
#include "world/location_map.h"
#include "world/map_file.h"
#include "world/map_object_animation.h"
#include "world/placement.h"
#include "world/travel.h"
#include "world/view_place.h"
#include "world/world_map.h"

namespace {

constexpr i32 ambient_sound_first = 300;
constexpr i32 ambient_sounds_per_location = 8;
constexpr i32 pier_condition_slot = 5;

// SOUNDS.RES music entries of the places.
constexpr i32 music_dead_city = 30;
constexpr i32 music_sea_battle = 31;
constexpr i32 music_village_first = 32;  // + the defenders' nation
constexpr i32 music_wild = 35;
constexpr i32 music_fight = 36;
constexpr i32 music_calm = 38;
constexpr i32 music_town = 39;
constexpr i32 nation_count = 3;
constexpr i32 town_with_own_music = 5;
constexpr i32 dead_city = 29;

// The location picture's closing hint, under the map area.
constexpr i32 picture_hint_image = 230;
constexpr i32 picture_hint_x = 517, picture_hint_y = 710;

void clear_location_state(const location& place) {
    location_tint = static_cast<i32>(place.tint);
    pile_glow = 0;
    panel_mode = panel_map;
    location_left = 0;
    post_status_line_freed();
    travel_steps_left = 0;
}

void reveal_arrival(i32 n) {
    reveal_location(n);
    if (find_world_cell(n, &party_cell_row, &party_cell_col)) reveal_world_cells(party_cell_row, party_cell_col);
}

// Also cancels the travel request that brought the party here.
void clear_queues() {
    ripple_scroll = 0;
    ripple_phase = 0;
    sound_queue_length = 0;
    sprite_queue_length = 0;
    missile_count = 0;
}

// Two periods of a sine, in 16.16 fixed point from 0 to 16 pixels. The
// game's pi is 3.14159, so the crest stays one unit below 16. The sines are
// worked out once; every entry copies them.
void fill_ripple_table() {
    static const std::array<i32, 256> sines = [] {
        constexpr double pi = 3.14159, per_entry = 0.0078125, half_height = 524288;
        std::array<i32, 256> table{};
        for (i32 i = 0; i < 256; ++i) table[i] = static_cast<i32>((std::sin(i * pi * 2 * per_entry) + 1) * half_height);
        return table;
    }();
    static_assert(sizeof ripple_table == sizeof sines);
    std::memcpy(ripple_table, sines.data(), sizeof ripple_table);
}

// The sounds of the last location are forgotten; the new one's ambient
// sounds wait to be loaded.
void queue_ambient_sounds(i32 n) {
    drop_location_sounds();
    for (i32 id = location_sound_first; id <= location_sound_last; ++id) sound_pointers[id] = nullptr;
    if (!is_location(n)) return;
    for (i32 i = 0; i < ambient_sounds_per_location; ++i) {
        const i32 id = ambient_sound_first + ambient_sounds_per_location * (n - 1) + i;
        if (sound_entry_present(id)) queue_sound_load(id);
    }
}

void set_view_limits() {
    const view_limits limits = blocked_cell_limits();
    view_max_y = limits.max_y;
    view_min_x = limits.min_x;
    view_max_x = limits.max_x;
}

void set_up_village(i32 n, i32 restoring) {
    current_village = find_village(n);
    if (current_village) {
        set_up_village_buildings();
        // A saved game comes back as it was saved: the traders renewed their
        // goods when the party came, not again when the game is loaded.
        if (!restoring) village_restock(current_village);
    }
    script_village = current_village;
}

// Each listed object starts its animation and asks for its sprite set; an
// object whose set is still queued carries the set's not-loaded flag until
// the drawing counts it.
void set_up_map_objects(location_entry& entry) {
    i32 count = 0;
    while (count < map_object_limit && map_objects[count].kind >= 0) {
        map_object& object = map_objects[count++];
        const i32 id = object_set_of_kind(object.kind);
        if (id < 0) continue;
        const object_sprite_set& set = object_sprite_sets[id];
        start_map_object_animation(object, set);
        entry.bytes_needed += request_sprite_set(id);
        object.flags |= set.flags;
    }
    map_object_count = count;
}

bool make_room_for_sets(u64 bytes) {
    if (bytes <= pool_free_bytes) return true;
    if (bytes > 0xFFFFFFFFu) return false;
    return pool_make_room(static_cast<u32>(bytes)) == 1;
}

void load_queued_sets() {
    while (sprite_queue_length > 0) load_next_sprite_set();
}

// The moored ship is drawn after the static sprites; a pier built or being
// built with no ship anywhere shows it too. True when the ship counts as here.
bool moor_ship(i32 n, const location& place) {
    bool here = ship_location == n;
    if (place.ship_sprite == 0 || !(here || (ship_location == 0 && cond_building_present(pier_condition_slot))))
        return here;
    const rle_sprite8* picture = graph_sprite(place.ship_sprite);
    if (picture && static_sprite_count < static_sprite_capacity) {
        const i32 i = static_sprite_count++;
        static_sprites[i] = {place.ship_sprite, sprite_directory[place.ship_sprite].palette_offset & palette_offset_mask,
                             place.ship_x, place.ship_y};
        static_sprite_pictures[i] = picture;
    }
    return true;
}

// A zone's rectangle comes from the world data: only its part on the map is marked.
void mark_exit_zones(i32 n, bool ship_here) {
    const i32 zones = std::clamp(exit_zone_count, 0, exit_zone_capacity);
    for (i32 i = 0; i < zones; ++i) {
        const exit_zone& zone = exit_zones[i];
        if (zone.location != n || (zone.target == ship_exit_target && !ship_here)) continue;
        mark_exit_zone(zone);
    }
}

// Steps 1-11: the location's own data, read and prepared. 0 when its map
// file is missing or damaged.
i32 load_location_map(i32 n, const location& place) {
    clear_location_state(place);
    reveal_arrival(n);
    clear_queues();
    fill_ripple_table();
    queue_ambient_sounds(n);
    // A number outside the table has no map.
    if (!is_location(n) || read_location_map(n) != map_read_ok) return 0;
    apply_known_quest_states();
    set_view_limits();
    water_flags = location_water_flags();
    resolve_location_sprites();
    reset_sprite_set_counts();
    return 1;
}

}  // namespace

void show_location_picture() {
    if (!picture_shown) return;
    game_mode = mode_location_picture;
    if (const void* hint = interface_picture(picture_hint_image))
        queue_image(hint, interface_palette(picture_hint_image), picture_hint_x, picture_hint_y, picture_hint_x,
                    picture_hint_y, screen_width - 1, screen_height - 1);
}

i32 enter_location(i32 restoring) {
    const i32 n = current_location;
    const location& place = location_row(n);
    if (!load_location_map(n, place)) return 0;
    if (!restoring && (place.flags & location_random_garrison)) form_garrison(n);
    location_entry entry;
    request_creature_sets(n, entry);
    set_up_village(n, restoring);
    set_up_map_objects(entry);
    if (!make_room_for_sets(entry.bytes_needed)) return 0;
    load_queued_sets();
    // A damaged sprite archive has stopped the game with its own message.
    if (quit_requested) return 0;
    stand_location_groups(n, restoring, entry);
    play_music(choose_music(entry.hostile ? 1 : 0));
    // A map without a free cell for every member of the party (all of it
    // blocked, say) cannot be played: the party would stand on walls.
    if (!restoring && !place_group(player_group, n)) return 0;
    const bool ship_here = moor_ship(n, place);
    if (!restoring) take_location_piles(n);
    queue_creature_sounds(entry);
    mark_exit_zones(n, ship_here);
    show_location_picture();
    return 1;
}

void stop_unentered_location(const char* message) {
    if (quit_requested) return;
    char name[32];
    std::snprintf(name, sizeof name, "%d.HD2", current_location);
    fail_naming_file(message, name);
}

i32 choose_music(i32 hostile) {
    const i32 n = current_location;
    if (n == ship_location_at_sea) return music_calm;
    if (n == sea_battle_location) return music_sea_battle;
    if (hostile) return music_fight;
    if (n == town_with_own_music) return music_town;
    if (n == dead_city) return music_dead_city;
    if (current_village && current_village->defenders < group_count) {
        const i32 nation = groups[current_village->defenders].nation;
        // A nation outside the three has no village music of its own.
        if (nation >= 0 && nation < nation_count) return music_village_first + nation;
    }
    return (location_row(n).flags & location_keeps_no_state) ? music_wild : music_calm;
}

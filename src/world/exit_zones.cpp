// The exit zones of a location: the hero walking into one takes the party
// out, to another location, to the world map or aboard its ship.
#include "world/exit_zones.h"

#include <algorithm>

#include "data/game_state.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_events.h"
#include "script/conversation.h"
#include "script/script_ops.h"
#include "sound/media.h"
#include "sound/sound_output.h"
#include "units/units.h"
#include "world/enter_location.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

constexpr i8 target_world_map = -1;
constexpr i8 target_ship = -2;
constexpr i32 bunch_of_keys_type = 25;
constexpr i32 threshold_opened_sound = 26;

constexpr i32 road_music = 28;  // + 1 aboard the ship

// Leaving the river crossing sets the marker on the side of the river the
// party left by, so that coming back enters there again.
constexpr i32 crossing_north_rows = 50;
constexpr float crossing_north_dy = -7.0f;
constexpr float crossing_south_dx = 6.0f, crossing_south_dy = 7.0f;

// Where a zone takes the party now.
enum class way_kind { closed, world_map, ship, location, locked_location };
struct way_out {
    way_kind kind;
    i32 location;  // for the two ways into a location
};

bool zone_holds(const exit_zone& zone, i32 row, i32 col) {
    return row >= zone.first_row && row <= zone.last_row && col >= zone.first_col && col <= zone.last_col;
}

const exit_zone* zone_under(const unit* u, i32 location) {
    const i32 count = std::clamp(exit_zone_count, 0, exit_zone_capacity);
    for (i32 k = 0; k < count; ++k) {
        const exit_zone& zone = exit_zones[k];
        if (zone.location == location && zone_holds(zone, u->row, u->col)) return &zone;
    }
    return nullptr;
}

// A target that names no location (the record allows up to 127, the table
// ends at 99) leads nowhere.
way_out way_through(const exit_zone& zone) {
    const i32 t = zone.target;
    if (t == target_world_map) return {way_kind::world_map, 0};
    if (t == target_ship)
        return {ship_location == current_location ? way_kind::ship : way_kind::closed, 0};
    if (t > 0) return {is_location(t) ? way_kind::location : way_kind::closed, t};
    if (!is_location(-t) || !cond_hero_has_item(bunch_of_keys_type)) return {way_kind::closed, 0};
    return {way_kind::locked_location, -t};
}

// The travel request; the party will stand at the zone's entry cell.
void travel_through(const exit_zone& zone, i32 location, group* party) {
    sprite_queue_length = -location;
    party->entry_facing = zone.entry_facing;
    party->home_row_min = zone.entry_row;
    party->home_col_min = zone.entry_col;
}

void take_way(const way_out& way, const exit_zone& zone, group* party) {
    switch (way.kind) {
    case way_kind::world_map:
        leave_location_to_worldmap(0);
        break;
    case way_kind::ship:
        ship_location = -1;  // the party is aboard
        leave_location_to_worldmap(1);
        break;
    case way_kind::locked_location:
        if (!act_take_hero_item(bunch_of_keys_type)) return;
        play_sound(threshold_opened_sound, 0, 0, 0);
        redraw_shown_bag_strip();
        travel_through(zone, way.location, party);
        break;
    case way_kind::location:
        travel_through(zone, way.location, party);
        break;
    case way_kind::closed:
        break;
    }
}

void move_marker_off_river_crossing() {
    if (hero != nullptr && hero->dest_row < crossing_north_rows) {
        party_map_y += crossing_north_dy;
    } else {
        party_map_x += crossing_south_dx;
        party_map_y += crossing_south_dy;
    }
}

}  // namespace

void check_exit_zones(unit* u) {
    if (u == nullptr || hero == nullptr) return;
    // Members follow the hero out: one counts only on the cell the hero was sent to.
    if (u != hero && (u->row != hero->dest_row || u->col != hero->dest_col)) return;
    group* party = group_of(hero);
    if (party == nullptr) return;
    const exit_zone* zone = zone_under(u, party->location_id);
    if (zone == nullptr) return;
    // The victory at an exit comes first, whether or not the zone is open.
    const way_out way = way_through(*zone);
    if (way.kind == way_kind::closed) {
        check_victory_exit();
        return;
    }
    // Leaving with the exchange screen open must neither lose nor copy items.
    if (!leave_exchange_screen()) return;
    if (check_victory_exit()) return;
    take_way(way, *zone, party);
}

void leave_location_to_worldmap(i32 by_ship) {
    if (!leave_exchange_screen()) return;
    play_music(road_music + by_ship);
    leave_location(current_location);
    if (current_location == river_crossing_location) move_marker_off_river_crossing();
    current_location = -1;
    panel_mode = panel_world_map;
    cancel_drag(0);
}

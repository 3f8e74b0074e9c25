// The actions (operations 72-92) that move the party or a band through an
// exit zone, and the fade back in; the journey and the fade suspend the
// program, which the conversation resumes on a later tick.
#include <algorithm>

#include "data/game_state.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/enter_location.h"
#include "world/exit_zone_cells.h"
#include "world/locations.h"
#include "world/placement.h"
#include "world/travel.h"

namespace {

constexpr i32 world_map_target = -1;

// Exit zone n of the table; null past the zones in use.
const exit_zone* zone_at(i32 n) {
    const i32 count = std::clamp(exit_zone_count, 0, exit_zone_capacity);
    return n >= 0 && n < count ? &exit_zones[n] : nullptr;
}

// Only a location, the world map and the ship are ways out: a locked
// passage (or a target naming no place) takes no scripted journey.
bool is_journey_target(i32 t) { return t == world_map_target || t == ship_exit_target || is_location(t); }

// Out of the location onto the world map: the location is written back as
// when the party walks out, so its piles and its garrison's losses last.
void journey_to_world_map(i32 target) {
    if (is_location(current_location)) leave_location(current_location);
    current_location = -1;
    panel_mode = panel_world_map;
    if (target == ship_exit_target) ship_location = -1;  // the party is aboard
}

void release_member_cells(const group& band) {
    const i32 members = group_member_count(&band);
    for (i32 k = 0; k < members; ++k) {
        const unit* u = group_member(&band, k);
        cell_release_occupant(u->row, u->col, unit_id_of(u));
    }
}

// Only bands standing on the current location hold cells of its map: a band
// sent elsewhere leaves its cells here, and its new ones are not marked here.
void place_band(group* band, i32 location) {
    if (location == current_location) {
        place_group(band, location);
        return;
    }
    if (band->location_id == current_location) release_member_cells(*band);
    // Its old cells lie on another map: placing it afresh must not clear ours.
    band->location_id = 0;
    place_group(band, location);
    release_member_cells(*band);
}

}  // namespace

// With the map area already clear no fade would step, and the program would
// wait for ever: it goes on at the next tick instead.
i32 act_fade_in(i32) {
    fade_step = fade_level == 0 ? 0 : -1;
    script_wait = script_waits_for_fade;
    return 1;
}

i32 act_travel(i32 n) {
    const exit_zone* zone = zone_at(n);
    if (zone == nullptr || !is_journey_target(zone->target)) return 0;
    // Leaving with the exchange screen open must neither lose nor copy items.
    if (!leave_exchange_screen()) return 0;
    script_wait = script_waits_for_journey;
    if (zone->target > 0) sprite_queue_length = -zone->target;
    else journey_to_world_map(zone->target);
    player_group->entry_facing = zone->entry_facing;
    player_group->home_row_min = zone->entry_row;
    player_group->home_col_min = zone->entry_col;
    return 1;
}

// The band keeps its home area: only its anchor is borrowed for the placing.
i32 act_send_speaker_band(i32 n) {
    const exit_zone* zone = zone_at(n);
    group* band = speaker != nullptr ? group_of(speaker) : nullptr;
    if (zone == nullptr || band == nullptr || !is_location(zone->target)) return 0;
    const u16 home_row = band->home_row_min;
    const u8 home_col = band->home_col_min;
    band->entry_facing = zone->entry_facing;
    band->home_row_min = zone->entry_row;
    band->home_col_min = zone->entry_col;
    place_band(band, zone->target);
    band->home_row_min = home_row;
    band->home_col_min = home_col;
    return 1;
}

// The tests (operations 0-41) that read the speaker, the bands and raider
// parties of a location, the current map and the clock. They change nothing
// but the random sequence (28).
#include <cstdlib>

#include "data/game_clock.h"
#include "data/random.h"
#include "data/world_database.h"
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "units/units.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace {

constexpr i32 health_point = 16;          // health is kept in sixteenths of a point
constexpr i32 stamp_ticks = 15;           // a time stamp counts steps of 15 ticks
constexpr i32 full_healing_health = 1520; // a healer who can heal nearly to full
constexpr i32 location_byte = 0xFF;

i32 holds(bool test) { return test ? 1 : 0; }

bool has_able_member(const group& band) {
    const i32 members = group_member_count(&band);
    for (i32 k = 0; k < members; ++k)
        if (unit_is_able(group_member(&band, k))) return true;
    return false;
}

bool is_raider_band(i32 group_index) {
    for (const raider_party& party : raider_parties)
        if (party.group == group_index) return true;
    return false;
}

// The game clock as a time stamp keeps it.
i32 stamp_now() { return (game_ticks & 0xFFFF) / stamp_ticks; }

}  // namespace

// A location that names no place has no band to be defeated.
i32 cond_band_defeated(i32 n) {
    const i32 location = n & location_byte;
    if (!is_location(location)) return 0;
    i32 skip = n / 256;
    for (i32 g = 0; g < group_count; ++g) {
        if (&groups[g] == player_group || groups[g].location_id != location) continue;
        // The bands passed over may be raiders; only the final pick avoids them.
        if (skip > 0) {
            --skip;
            continue;
        }
        if (is_raider_band(g)) continue;
        return holds(!has_able_member(groups[g]));
    }
    return 1;
}

// A container's script has no speaker: the speaker's tests do not hold there.
i32 cond_speaker_can_heal(i32 n) {
    if (speaker == nullptr) return 0;
    const i32 healed_to = speaker->skills[skill_healing] * health_point;
    if (hero->health >= healed_to) return 0;
    return holds(n == 0 || healed_to >= full_healing_health);
}

i32 cond_speaker_health(i32 n) { return holds(speaker != nullptr && speaker->health >= health_point * n); }

i32 cond_time_since(i32 n) {
    return holds(speaker != nullptr && std::abs(speaker->time_stamp - stamp_now()) >= n);
}

i32 cond_location(i32 n) { return holds(current_location == n); }

i32 cond_night(i32) { return holds(night != 0); }

i32 cond_raiders_at(i32 n) {
    const i32 location = n == 0 ? current_location : n;
    // On the world map (or for a number that names no place) no party holds it.
    if (!is_location(location)) return 0;
    for (i32 k = 0; k < raider_party_count; ++k) {
        const raider_party& party = raider_parties[k];
        if (party.group == 0 || party.group >= group_count || party.held_location != location) continue;
        if (has_able_member(groups[party.group])) return k + 1;
    }
    return 0;
}

i32 cond_random(i32 n) {
    if (n < 2) return 1;
    return holds(random_next() % n == 0);
}

i32 cond_speaker_tracking(i32 n) { return holds(speaker != nullptr && speaker->skills[skill_tracking] >= n); }

// The entry puts the moored ship after the map's own static sprites.
i32 cond_ship_here(i32) {
    const u16 ship = location_row(script_location).ship_sprite;
    if (ship == 0 || static_sprite_count < 1 || static_sprite_count > static_sprite_capacity) return 0;
    return holds(static_sprites[static_sprite_count - 1].sprite == ship);
}

// The actions (operations 72-92) on the hero, the speaker and persons: the
// speaker's look, the hero's gold and attributes, hailing, a band's calm,
// choosing the speaker, the speaker's smithing, time stamps and waypoints.
// An action on the speaker does nothing in a container's script, which has
// none, and returns 0.
#include <algorithm>
#include <cstring>
#include <limits>

#include "data/game_clock.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/item_effects.h"
#include "items/items.h"
#include "script/action_support.h"
#include "script/interpreter.h"
#include "script/person_lookup.h"
#include "script/script_data.h"
#include "script/script_ops.h"
#include "units/movement.h"
#include "units/units.h"
#include "world/locations.h"

namespace {

constexpr i32 coin_unit = 10;  // gold is given in tens of coins
constexpr i32 body_types_per_look = 10;
constexpr i32 palette_bytes_per_look = 512;
constexpr i32 stamp_ticks = 15;
constexpr i32 point_byte = 0xFF;

// A person's hail flag lives in the quest state of its person number.
i32 set_hail_flag(i32 n, bool hails) {
    const unit* u = person_or_speaker(n);
    quest_state* state = u != nullptr ? quest_state_at(u->person_id) : nullptr;
    if (state == nullptr) return 0;
    if (hails) state->flags |= quest_state_hail;
    else state->flags &= static_cast<u8>(~quest_state_hail);
    return 1;
}

// The unit gives up its waypoints and its held position for the one point,
// and stops to choose its way from there.
void send_to_point(unit* u, i32 point) {
    std::memset(u->waypoints, 0xFF, sizeof u->waypoints);  // -1 ends the list
    u->waypoints[0] = static_cast<i8>(point);
    u->flags &= static_cast<u8>(~unit_flag_hold_position);
    unit_stop(u);
}

void repair_gear(unit* smith, unit* member) {
    for (i32 k = unit_entry_equipment; k < unit_entry_bag + bag_size; ++k)
        repair_item(smith, item_at(unit_item_entry(member, k)));
}

}  // namespace

// The kind byte is cleared: whatever the speaker was, it now is a plain
// person of the new look.
i32 act_set_speaker_look(i32 n) {
    if (speaker == nullptr) return 0;
    speaker->body_type = static_cast<i8>(n % body_types_per_look);
    speaker->palette_offset = n / body_types_per_look * palette_bytes_per_look;
    speaker->kind = 0;
    unit_set_action(speaker, action_stand_sheathed);
    unit_stop(speaker);
    return 1;
}

// Gold neither wraps nor goes below nothing.
i32 act_add_gold(i32 n) {
    const i64 money = i64{hero->money} + i64{coin_unit} * n;
    hero->money = static_cast<i32>(std::clamp<i64>(money, 0, std::numeric_limits<i32>::max()));
    return 1;
}

i32 act_stop_hailing(i32 n) { return set_hail_flag(n, false); }

i32 act_start_hailing(i32 n) { return set_hail_flag(n, true); }

i32 act_reveal_location(i32 n) {
    if (!is_location(n)) return 0;
    reveal_location(n);
    return 1;
}

i32 act_pacify_band(i32 n) {
    const unit* u = person_or_speaker(n);
    group* band = u != nullptr ? group_of(u) : nullptr;
    if (band == nullptr) return 0;
    band->alarm = 0;
    band->hostility &= static_cast<u8>(~watch_player_in_home);
    return 1;
}

// A person who is not found leaves the speaker as it was.
i32 act_select_speaker(i32 n) {
    unit* u = n != 0 ? find_person(n) : nullptr;
    if (u == nullptr) return 0;
    // A trade opened with the speaker before stays his: its rows would be
    // written back into the new speaker's bag.
    if (u != speaker && speaker != nullptr) close_exchange_showing(speaker);
    speaker = u;
    return 1;
}

i32 act_repair_party_items(i32) {
    if (speaker == nullptr) return 0;
    for (i32 k = 0; unit* member = player_group_member(k); ++k)
        if (unit_is_able(member)) repair_gear(speaker, member);
    return 1;
}

i32 act_stamp_speaker(i32) {
    if (speaker == nullptr) return 0;
    speaker->time_stamp = static_cast<u16>((game_ticks & 0xFFFF) / stamp_ticks);
    return 1;
}

i32 act_add_strength(i32 n) {
    add_attribute(hero, attr_strength, n);
    return 1;
}

i32 act_add_endurance(i32 n) {
    add_attribute(hero, attr_endurance, n);
    return 1;
}

// Member k of the speaker's band goes to point n + k. Dying and removed
// members keep their ways (a stop would stand them up again), but count in
// the numbering. Points past the band's table name none: nothing changes.
i32 act_set_band_waypoints(i32 n) {
    const group* band = speaker != nullptr ? group_of(speaker) : nullptr;
    if (band == nullptr) return 0;
    const i32 members = group_member_count(band);
    if (n < 0 || n + members > group_point_count) return 0;
    for (i32 k = 0; k < members; ++k)
        if (unit* member = group_member(band, k); unit_is_able(member)) send_to_point(member, n + k);
    return 1;
}

// The speaker (person 0) must be able as a person found by number is.
i32 act_set_person_waypoint(i32 n) {
    const i32 point = n & point_byte;
    unit* u = person_or_speaker(n / 256);
    if (point >= group_point_count || u == nullptr || !unit_is_able(u)) return 0;
    send_to_point(u, point);
    return 1;
}

// The actions (operations 72-92) on a village: choosing the script's
// village, hurrying a building, taxes, allegiance and appointing the speaker
// to a post. Without a village they do nothing and return 0.
#include <algorithm>
#include <cstring>
#include <limits>

#include "data/game_clock.h"
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "units/movement.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/locations.h"

namespace {

constexpr i32 treasury_taken = -1;
constexpr i32 turns_hostile = -1;
constexpr i32 sides_with_clan = 0;
constexpr i32 makes_peace = 1;

i32 saturated_sum(i32 a, i32 b) {
    const i64 sum = i64{a} + i64{b};
    return static_cast<i32>(
        std::clamp<i64>(sum, std::numeric_limits<i32>::min(), std::numeric_limits<i32>::max()));
}

// The unit to appoint: the speaker, or, when it is one of the hero's
// party, the defender it becomes on joining the village; null when refused.
unit* appointee(const village& v) {
    if (speaker->group_index != hero->group_index) return speaker;
    const group* defenders = group_by_index(v.defenders);
    if (defenders == nullptr || !act_speaker_to_village(0)) return nullptr;
    const i32 members = group_member_count(defenders);
    return members > 0 ? group_member(defenders, members - 1) : nullptr;
}

// The unit holds post n: it walks, on patrol, to point n of the defenders.
void take_post(unit* u, village& v, i32 n) {
    const group_point& point = groups[v.defenders].points[n];
    u->dest_row = point.row;
    u->dest_col = point.col;
    std::memset(u->waypoints, 0xFF, sizeof u->waypoints);  // -1 ends the list
    u->waypoints[0] = static_cast<i8>(n);
    u->kind = static_cast<u8>((u->kind & ~kind_guard_post) | (n + 1));
    v.specialist[n] = static_cast<u16>(unit_id_of(u) - 1);
    unit_move_to(u, u->dest_row, u->dest_col, unit_mode_patrol);
}

}  // namespace

// A number that names no place selects nothing.
i32 act_select_village(i32 n) {
    if (n == 0) {
        script_location = current_location;
        script_village = current_village;
        return 1;
    }
    if (!is_location(n)) return 0;
    script_location = n;
    script_village = find_village(n);
    return 1;
}

// The village update changes the building's state at its next pass.
i32 act_advance_building(i32 n) {
    if (script_village == nullptr) return 0;
    for (building_slot& s : script_village->slots) {
        if (s.object != n) continue;
        s.timer = 1;
        return 1;
    }
    return 0;
}

i32 act_village_tax(i32 n) {
    village* v = script_village;
    if (v == nullptr) return 0;
    if (n == treasury_taken) {
        hero->money = saturated_sum(hero->money, v->treasury);
        v->treasury = 0;
    } else {
        v->tax_level = static_cast<u8>(n);
    }
    return 1;
}

i32 act_village_allegiance(i32 n) {
    village* v = script_village;
    if (v == nullptr) return 0;
    if (n == turns_hostile) {
        v->village_flags |= village_hostile;
    } else if (n == sides_with_clan) {
        v->village_flags |= village_sides_with_clan;
    } else if (n == makes_peace) {
        v->village_flags &= static_cast<u8>(~village_hostile);
        v->treasury = 0;
        v->last_income = static_cast<u32>(game_ticks);
    }
    return 1;
}

i32 act_appoint_specialist(i32 n) {
    village* v = script_village;
    if (v == nullptr || speaker == nullptr || n < 0 || n >= village_posts || v->specialist[n] != 0) return 0;
    if (group_by_index(v->defenders) == nullptr) return 0;
    unit* u = appointee(*v);
    if (u == nullptr) return 0;
    take_post(u, *v, n);
    return 1;
}

// The tests (operations 0-41) that read the script's village: its level,
// buildings, deal, taxes, peace and posts. Without a village none holds.
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/locations.h"

namespace {

// Scripts name the pier 105 where the place has no mooring of its own.
constexpr i32 pier_without_mooring = 105;
constexpr i32 treasury_asked = -1;
constexpr i32 peace_check_byte = 0xFF;

i32 holds(bool test) { return test ? 1 : 0; }

// The slot a script names: 0-6 the fixed slots, 7 or more the first defence
// slot; -1 when the village has no such slot.
i32 named_slot(const village& v, i32 n) {
    if (n < 0) return -1;
    if (n < fixed_building_slots) return n;
    if (v.defence_slots == 0) return -1;
    const i32 slot = fixed_building_slots + v.extra_slots;
    return slot < village_building_slots ? slot : -1;
}

bool slot_is_busy(const building_slot& s) { return s.state != 0 || s.timer != 0; }

bool has_mooring(i32 location) { return location_row(location).ship_sprite != 0; }

// The pier can be built only where the script's place has a mooring (5), or,
// asked as 105, only where it has none.
i32 buildable_slot(const village& v, i32 n) {
    if (n == pier_without_mooring) return has_mooring(script_location) ? -1 : slot_pier;
    if (n == slot_pier && !has_mooring(script_location)) return -1;
    return named_slot(v, n);
}

const village* post_village(i32 post) {
    return post >= 0 && post < village_posts ? script_village : nullptr;
}

}  // namespace

i32 cond_village_level(i32 n) { return holds(script_village != nullptr && script_village->level == n); }

i32 cond_building_present(i32 n) {
    const village* v = script_village;
    if (v == nullptr) return 0;
    const i32 slot = named_slot(*v, n == pier_without_mooring ? slot_pier : n);
    return holds(slot >= 0 && slot_is_busy(v->slots[slot]));
}

i32 cond_can_build(i32 n) {
    const village* v = script_village;
    if (v == nullptr) return 0;
    const i32 slot = buildable_slot(*v, n);
    if (slot < 0) return 0;
    const building_slot& s = v->slots[slot];
    // A slot with no building planned (type -1) has nothing to build.
    const building_type* type = building_type_row(s.type);
    const group* defenders = group_by_index(v->defenders);
    if (type == nullptr || defenders == nullptr || slot_is_busy(s)) return 0;
    return holds(group_best_skill(defenders, skill_building) >= type->required_skill);
}

i32 cond_village_deal(i32) {
    return holds(script_village != nullptr && (script_village->village_flags & village_deal) != 0);
}

i32 cond_building_state(i32 n) {
    const village* v = script_village;
    if (v == nullptr) return 0;
    for (const building_slot& s : v->slots)
        if (s.object == n % 256) return holds(s.state == n / 256);
    return 0;
}

i32 cond_village_tax(i32 n) {
    const village* v = script_village;
    if (v == nullptr) return 0;
    if (n == treasury_asked) return holds(v->treasury != 0);
    return holds(v->tax_level == n);
}

i32 cond_village_peaceful(i32 n) {
    const i32 location = n / 256;
    const village* v = location == 0 ? script_village : find_village(location);
    if (v == nullptr) return 0;
    return holds((n & peace_check_byte) == 0 || (v->village_flags & village_hostile) == 0);
}

i32 cond_specialist_present(i32 n) {
    const village* v = post_village(n);
    return holds(v != nullptr && v->specialist[n] != 0);
}

// A vacant post (0) is held by nobody, the hero (record 0) included.
i32 cond_speaker_is_specialist(i32 n) {
    const village* v = post_village(n);
    if (v == nullptr || speaker == nullptr || v->specialist[n] == 0) return 0;
    return holds(v->specialist[n] == unit_id_of(speaker) - 1);
}

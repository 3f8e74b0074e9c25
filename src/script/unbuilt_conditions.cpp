#include "script/unbuilt_conditions.h"

#include "data/world_records.h"
#include "script/unbuilt_items.h"
#include "village/buildings.h"

namespace {

constexpr i32 pier_argument = 105;

}  // namespace

// TODO(unbuilt): script condition 4 of the condition table: 1 when the slot's state or timer is non-zero.
i32 cond_building_present(i32 n) {
    const village* v = script_village;
    if (!v || n < 0) return 0;
    i32 slot = n == pier_argument ? slot_pier : n;
    if (n >= fixed_building_slots && n != pier_argument) {
        if (v->defence_slots == 0) return 0;
        slot = fixed_building_slots + v->extra_slots;
    }
    if (slot >= village_building_slots) return 0;
    const building_slot& s = v->slots[slot];
    return (s.state != 0 || s.timer != 0) ? 1 : 0;
}

// The buildings' clock of the village pass. A slot's timer counts the passes
// left in its stage: construction stages go at the builders' pace, burning
// and collapse at the type's decay pace, a ruin is raised again as soon as
// there are hands for it, and a standing building stands until something
// sets its timer (fire, or a script).
#include <algorithm>
#include <cstdint>

#include "village/buildings.h"
#include "village/villages.h"
#include "village/world_update.h"
#include "world/locations.h"

namespace {

// A construction stage takes build_time x 60 passes shared by the builders.
constexpr i32 build_time_scale = 60;

enum class slot_step { none, changed, construction_started };

bool is_construction(i32 state) { return state >= building_stage_first && state <= building_stage_last; }

i16 stage_timer(i32 passes) { return static_cast<i16>(std::min<i32>(passes, INT16_MAX)); }

i16 construction_time(const building_type& type, i32 builders) {
    return stage_timer(type.build_time * build_time_scale / builders);
}

slot_step advance_slot(building_slot& s, const building_type& type, i32 builders) {
    if (s.state == building_ruin && s.timer <= 0) {
        if (builders < 1) return slot_step::none;
        s.state = building_stage_first;
        s.timer = construction_time(type, builders);
        return slot_step::construction_started;
    }
    if (s.timer <= 0 || --s.timer > 0) return slot_step::none;
    // Nothing lies past a ruin: one whose timer was set only waits it out.
    if (s.state == building_ruin) return slot_step::none;
    const bool built = is_construction(s.state) && builders >= 1;
    ++s.state;
    // A finished building keeps timer 0, also one finished without builders
    // (it would burn down by itself otherwise); a ruin waits for builders.
    if (s.state == building_standing || s.state == building_ruin) return slot_step::changed;
    if (!built) {
        s.timer = stage_timer(type.decay_time);
        return slot_step::changed;
    }
    s.timer = construction_time(type, builders);
    return slot_step::construction_started;
}

}  // namespace

bool building_clock(village& v, i32 builders) {
    bool started = false;
    const bool shown = &v == current_village && v.location == current_location;
    const i32 slots = building_slot_count(v);
    for (i32 slot = 0; slot < slots; ++slot) {
        building_slot& s = v.slots[slot];
        const building_type* type = building_type_row(s.type);
        // A state outside the seven is left alone: no step leads from it.
        if (!type || s.state < building_stage_first || s.state > building_ruin) continue;
        const slot_step step = advance_slot(s, *type, builders);
        if (step == slot_step::none) continue;
        started = started || step == slot_step::construction_started;
        if (shown) building_set_state(slot);
    }
    return started;
}

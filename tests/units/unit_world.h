#pragma once
// A small world for the thinking and routine tests: bands of units standing
// on the current location, and the interface and script state the routines
// read, all at rest.
#include <cstring>

#include "data/world_database.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "sound/sound.h"
#include "support/animation_fixture.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/daylight.h"
#include "village/villages.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace unit_world {

constexpr i32 here = 5;

inline void reset() {
    test_support::reset_movement_world();
    current_location = here;
    current_village = nullptr;
    panel_mode = panel_map;
    script_wait = 0;
    night = 0;
    speaker = nullptr;
    bag_strip_unit = 0;
    bag_strip_saved = 0;
    current_unit = nullptr;
    voice_handle = -1;
    map_object_count = 0;
    std::memset(quest_states, 0, sizeof quest_states);
}

// Group `index` of `count` units from units[first] on the current location.
inline group* band(i32 index, i32 first, i32 count, u8 sides, u8 hostility = 0) {
    group& g = groups[index];
    g = group{};
    g.first_unit = static_cast<i16>(first);
    g.count = static_cast<i8>(count);
    g.location_id = here;
    g.sides = sides;
    g.hostility = hostility;
    for (i32 k = 0; k < count; ++k) units[first + k].group_index = static_cast<u8>(index);
    return &g;
}

inline unit* human(i32 index, i32 row, i32 col) { return test_support::standing_human(index, row, col); }

// A creature of the fixture's sprite set 0 (the test keeps one alive).
inline unit* creature(i32 index, u8 letter, i32 row, i32 col) {
    return test_support::standing_creature(index, letter, 0, row, col);
}

inline i16 id_of(const unit* u) { return static_cast<i16>(unit_id_of(u)); }

// The unit attacks `target`.
inline void attacking(unit* u, const unit* target) {
    u->mode = unit_mode_attack;
    u->target = id_of(target);
}

}  // namespace unit_world

#pragma once
// A small world for the slow clock's tests: the party of two (the hero and
// one member, selected) in a village's place, the village with an empty
// garrison and no buildings, no raider parties, a clear world map, and the
// game screen running with nothing open, no item held and no video.
#include <functional>

#include "data/world_records.h"
#include "base/types.h"
#include "units/units.h"

namespace slow_clock {

constexpr i32 here = 7;              // the party's place, with the village
constexpr i32 elsewhere = 12;        // another place, no village
constexpr i32 garrison_group = 5;
constexpr i32 garrison_first_unit = 100;
// The tick of each working pass in the first cycles.
constexpr i32 body_clock_tick = 32;
constexpr i32 village_tick = 41;

void reset();
village& the_village();
group& garrison();

// A new member of the garrison (units from garrison_first_unit on), all of
// whose attributes are `attribute`.
unit* add_defender(u8 attribute = 50, i8 body_type = 0);
// Slot n of the village plans a building of `type` in `state` with `timer`.
building_slot& plan(i32 n, i32 type, i32 state, i32 timer = 0);

// A band of `count` humans in group `g` from unit `first` on, standing at
// `location`, each with attributes `attribute`.
group& make_band(i32 g, i32 first, i32 count, i16 location, u8 attribute = 50);

// Seeds the generator with the first seed from 1 on whose draws satisfy the
// test, and returns it.
u32 seed_where(const std::function<bool()>& draws);

// Runs the world update on tick t.
void update_on(i32 t);

}  // namespace slow_clock

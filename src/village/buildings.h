#pragma once
// The buildings of the current village on the location map: the table of
// building kinds, and what a building's state does to its zone of cells, its
// inside and the picture its map object shows.
#include "base/types.h"
#include "data/world_records.h"

// The seven fixed slots come first, then the village's extra slots, then its
// defence slots.
enum building_slot_number : i32 {
    slot_headman_house = 0,
    slot_healer_house = 1,
    slot_merchant_shop = 2,
    slot_smithy = 3,
    slot_barracks = 4,
    slot_pier = 5,  // stands whenever the party's ship lies at the location
    slot_fixed_extra = 6,
};

enum building_state : i8 {
    building_stage_first = 0,  // construction stages 0, 1, 2
    building_stage_last = 2,
    building_standing = 3,
    building_burning = 4,
    building_collapsed = 5,
    building_ruin = 6,
};

// Map objects 0-61 can be buildings with a zone of cells and an inside.
constexpr i32 building_object_limit = 62;

struct building_type {
    const char* name;        // code page 866
    u16 required_skill;      // building skill the garrison's best builder needs
    u16 first_kind;          // object kind shown in state 0
    u16 last_kind;           // first_kind + 6 for a type with a picture per state
    u16 build_time;          // per construction stage, in village updates x 60 / builders
    u16 decay_time;          // per stage of burning and collapse
};

extern const building_type building_types[building_type_count];

// The row of a slot's type; null for -1 (none planned) and outside the table.
const building_type* building_type_row(i32 type);
// The map object kind that shows a building of this type in this state; a
// type with a single picture shows it in every state. -1 for a state that is
// none of the seven.
i32 building_kind(const building_type& type, i32 state);
// How many slots of the village are used: the fixed ones, the extra and the
// defence slots, within the record's 119.
i32 building_slot_count(const village& v);

// Location entry, for slot `slot` of the current village: a standing or
// burning building's zone is passable; in any other state its zone is
// blocked and nothing of its inside is drawn. Map objects 62 and above have
// no zone.
void building_zone_set_blocked(i32 slot);
// A slot of the current village changed its state while the party is there:
// its zone and inside follow the state (a collapse kills everyone inside),
// and its map object shows the state's kind, whose sprite set is counted or
// queued. Without room for the set, the object keeps its old picture.
void building_set_state(i32 slot);
// Location entry with `current_village` set: the pier stands while the
// party's ship lies here, every planned building marks its zone, and its map
// object is given the kind of its state (before the objects are set up).
void set_up_village_buildings();

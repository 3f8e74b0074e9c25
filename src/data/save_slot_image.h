#pragma once
// A save slot file "HEDRAN2.SA<digit>": twelve header values, then the
// world's record arrays as raw memory images, 870,248 bytes, little-endian,
// without header, version or checksum. The exit zones, the script other than
// the quest states, the location's map and run-time state, the selection,
// the panels and the settings are not stored: loading rebuilds them.
#include <cstddef>

#include "base/types.h"
#include "data/item_records.h"
#include "data/missile_records.h"
#include "data/units.h"
#include "data/world_map_records.h"
#include "data/world_records.h"

constexpr u32 save_slot_bytes = 870248;

#pragma pack(push, 1)
struct save_slot_header {
    i32 game_ticks;
    i32 reputation;
    i32 ship_location;
    i32 missile_count;
    i32 location_pile_count;
    float travel_step_x;
    float travel_step_y;
    i32 travel_steps_left;
    float party_map_x;
    float party_map_y;
    i32 travel_target_x;
    i32 travel_target_y;
};

struct save_slot_image {
    save_slot_header header;
    quest_state quest_states[300];
    missile missiles[100];
    baseobject items[8192];
    ground_pile location_piles[200];
    group groups[255];
    ground_pile world_piles[1000];
    unit units[2000];  // the first is the hero
    village villages[20];
    u8 visited_locations[100];
    u8 world_map[3072];
    raider_party raider_parties[10];
    garrison_record garrison_state[768];
};
#pragma pack(pop)

static_assert(sizeof(save_slot_header) == 48);
static_assert(sizeof(save_slot_image) == save_slot_bytes);
static_assert(offsetof(save_slot_image, quest_states) == 48 && offsetof(save_slot_image, missiles) == 1248);
static_assert(offsetof(save_slot_image, items) == 4448 && offsetof(save_slot_image, location_piles) == 135520);
static_assert(offsetof(save_slot_image, groups) == 155720 && offsetof(save_slot_image, world_piles) == 221000);
static_assert(offsetof(save_slot_image, units) == 322000 && offsetof(save_slot_image, villages) == 834000);
static_assert(offsetof(save_slot_image, visited_locations) == 857700);
static_assert(offsetof(save_slot_image, world_map) == 857800);
static_assert(offsetof(save_slot_image, raider_parties) == 860872);
static_assert(offsetof(save_slot_image, garrison_state) == 861032);

// The running world as a save slot holds it.
void capture_world(save_slot_image* image);
// Puts the slot's header values and arrays in place of the running world's.
void restore_world(const save_slot_image& image);
// What is wrong with a slot's contents, in a few words, or null when every
// count, index and reference in it holds together.
const char* save_slot_fault(const save_slot_image& image);

// Makes a slot image that passed save_slot_fault the running world: the world
// database and the script of the saved hero's class read again, the image's
// values and arrays put in place. The party's location is not entered yet.
// 1, or 0 after a fatal stop.
i32 restore_checked_slot(const save_slot_image& image);

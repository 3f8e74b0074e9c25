#pragma once
// The groups standing on a location being entered: the sprite sets and
// sounds of their creatures, and each member put on its cell.
#include "base/types.h"
#include "data/sprite_cache.h"

struct unit;

// What the steps of an entry gather for the later ones.
struct location_entry {
    bool hostile = false;                          // a group hostile to the player stands here
    bool creature_sets[creature_set_count] = {};   // creature kinds here, whose sounds are loaded
    u64 bytes_needed = 0;                          // sprite sets newly queued
};

// `hostility` bit of a group that attacks the player's side.
constexpr u8 hostile_to_player = 0x01;
// `sides` bits read on entry.
constexpr u8 side_rival_alarm_reset = 0x40;  // its alarm is forgotten between visits
constexpr u8 side_stands_as_saved = 0x10;    // its members keep their cells

// Every group 1-254 with members on `location`: hostility, and each
// creature's sprite set asked for.
void request_creature_sets(i32 location, location_entry& entry);
// Every active group 1-254 on `location`: each member on a free cell of its
// home area (unless restoring or the group keeps its cells) and marked on
// the cell map, its action and animation started.
void stand_location_groups(i32 location, i32 restoring, location_entry& entry);
// The six sounds of each creature kind present, while the load queue has room.
void queue_creature_sounds(const location_entry& entry);

// Puts the unit's id on its cell unless the cell lies off the map or another
// unit holds it.
void mark_unit_cell(const unit* u);

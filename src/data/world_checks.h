#pragma once
// The checks a world's record arrays must pass before the game runs on them,
// wherever they come from: a world database at the start of a game, or a
// save slot being loaded (checked in memory before any live array changes).
// Every index and count a record holds that names another record or a row of
// a table is checked, and every item is named by at most one place, so that
// no damaged file can make the game read past an array, or lose or
// duplicate an item.
#include "base/types.h"

struct baseobject;
struct group;
struct unit;
struct ground_pile;
struct village;
struct raider_party;
struct missile;

struct world_arrays {
    const baseobject* items;             // item_count records
    const group* groups;                 // group_count
    const unit* units;                   // unit_count
    const ground_pile* world_piles;      // world_pile_capacity
    const village* villages;             // village_count
    const raider_party* raider_parties;  // raider_party_count
    // What only a save slot holds; none in a world database.
    const ground_pile* location_piles = nullptr;
    i32 location_pile_count = 0;         // 0-200
    const missile* missiles = nullptr;
    i32 missile_count = 0;               // 0-100
    const u8* world_map = nullptr;       // world_map_bytes
};

// The live world arrays, as a world database fills them.
world_arrays live_world_database();

// What is wrong with the world, in a few words ("an item named twice"), or
// null when it holds together. The counts of location piles and missiles must
// already lie inside their arrays.
const char* world_arrays_fault(const world_arrays& world);

// What a save slot's units must hold besides, since loading stands them
// where they were saved: every unit's cell and drawing position lie on a
// map's pixels, and every member of the party (already led by the hero) is
// a unit of the party that lives, or lies dying or dead. The fault, or null.
const char* saved_units_fault(const unit* units, const group& party);

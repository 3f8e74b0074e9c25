#pragma once
// The places of the world as the rules use them: the one the party is in,
// the areas and entry points a place gives, and arrival from the world map.
// The table of places itself is the data layer's.
#include "base/types.h"
#include "data/location_records.h"

struct group;

constexpr i32 fallback_location = 76;      // arrival on a world cell that names none
constexpr i32 ship_location_at_sea = 1;    // the ship under way
constexpr i32 sea_battle_location = 2;     // a fight on board
constexpr i32 river_crossing_location = 36;

// The location the party is in, 1-99; -1 on the world map.
extern i32 current_location;

// The group's home and alarm areas become the location's.
void give_location_areas(group* band, const location& place);
// The player's group will be placed at the location's entry point.
void take_entry_point(const location& place, i32 entry);

// ---------------------------------------------------------------- arrival

// Arrives at location n from the world map (0: the location of the party's
// world cell, or the ship while sailing): brings the raider parties standing
// on the party's cell along, sets the travel request and the player's entry
// point, and puts up the arrival picture. A number outside 1-99 counts as 0.
void arrive_at_location(i32 n);
// Marks location n visited and shows its icon on the world map.
void reveal_location(i32 n);
// Marks the world cell explored and its eight neighbours seen.
void reveal_world_cells(i32 row, i32 col);

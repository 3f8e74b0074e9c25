#pragma once
// Ground piles and containers: items and money lying on a cell of the
// current location or held by a container object. `world_piles` keeps them
// for every location between visits; entering a location copies its piles
// into `location_piles`, and leaving writes them back.
#include "base/types.h"
#include "data/pile_records.h"
#include "data/world_records.h"

// Piles made during a stay are appended to `world_piles` only below this
// many records.
constexpr i32 world_pile_append_limit = 999;

// The `script` byte: a plain pile, a respawning template; lower values start
// dialogue `pile_dialogue_first` + script instead of opening.
constexpr u8 pile_plain = 0xFF;
constexpr u8 pile_respawning = 0xFE;
constexpr i32 pile_dialogue_first = 256;

// A used-up respawning template comes back once `game_ticks` has run
// `respawn_wait` ticks past its stamp, counted in `respawn_stamp_ticks` units.
constexpr i32 respawn_stamp_ticks = 360;
constexpr i32 respawn_wait = 5400;

// While not 0, ground piles are drawn untinted on a spot of light.
extern i32 pile_glow;

// `location_pile_count` as far as it names records of `location_piles`.
i32 location_piles_in_use();
// A pile lies on its cell when no container holds it.
inline bool pile_on_ground(const ground_pile& pile) { return pile.owner_object == -1 && pile.owner_sprite == -1; }

// The first pile of `location_piles` lying on its cell at (row, col);
// container piles are never found. Null when there is none.
ground_pile* ground_pile_at(i32 row, i32 col);
// Puts the item into the pile on the cell, making one when there is none.
// 1, or 0 when it cannot (the pile holds 42 items, 200 piles exist, the
// item or the cell does not exist, or the party is on the world map);
// nothing changes then.
i32 drop_item(i32 row, i32 col, u16 item);
// Removes an emptied pile that lies on its cell; a container's pile stays.
// Its world template is re-armed (respawning) or retired.
void remove_ground_pile(ground_pile* pile);
// Places the pile's picture (its `sprite`) centred on its cell.
void centre_pile_on_cell(ground_pile* pile);

// True for a used-up respawning template whose wait has not run out yet:
// entering its location leaves it in the world.
bool pile_template_waiting(const ground_pile& pile);

// Opens a pile a unit of the hero's party has reached (the caller has
// checked the shovel for a buried one): a scripted pile starts its dialogue
// and shows the dialogue panel when it opens; any other pile gives its money
// to the hero, lets the hero try to identify its items and opens the
// exchange screen on it. 1 when a screen opened, else 0.
i32 open_ground_pile(ground_pile* pile);

#pragma once
// Ground piles and containers: items and money lying on a cell of the
// current location or held by a container object. `world_piles` keeps them
// for every location between visits; entering a location copies its piles
// into `location_piles`, and leaving writes them back.
#include "data/world_records.h"
#include "shell/types.h"

constexpr i32 location_pile_capacity = 200;

extern ground_pile location_piles[location_pile_capacity];
extern i32 location_pile_count;
// While not 0, ground piles are drawn untinted on a spot of light.
extern i32 pile_glow;

// The first pile of `location_piles` lying on its cell at (row, col);
// container piles are never found. Null when there is none.
ground_pile* ground_pile_at(i32 row, i32 col);
// Puts the item into the pile on the cell, making one when there is none.
// 1, or 0 when it cannot.
i32 drop_item(i32 row, i32 col, u16 item);
// Removes an emptied pile that lies on its cell; a container's pile stays.
void remove_ground_pile(ground_pile* pile);
// The interface image drawn for the pile: the generic pile picture when it
// holds a second item or any money, else its first item's ground picture.
u16 ground_pile_sprite(const ground_pile* pile);

#pragma once
// The piles of the location the party is in: entering copies them from
// `world_piles`, and the game saves them as they lie.
#include "base/types.h"
#include "data/world_records.h"

constexpr i32 location_pile_capacity = 200;

// The picture of a pile that holds more than one thing.
constexpr u16 generic_pile_sprite = 163;

extern ground_pile location_piles[location_pile_capacity];
extern i32 location_pile_count;

// The interface image drawn for the pile: the generic pile picture when it
// holds a second item or any money, else its first item's ground picture.
u16 ground_pile_sprite(const ground_pile* pile);

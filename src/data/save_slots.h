#pragma once
// The ten save slots and their names.
#include "base/types.h"

constexpr i32 save_slot_count = 10;
constexpr i32 save_name_size = 50;
extern char save_slot_names[save_slot_count][save_name_size];

// Loads slot `slot`; 0 when it cannot be loaded.
i32 load_game(i32 slot);
// Writes the game to slot `slot`.
void save_game(i32 slot);

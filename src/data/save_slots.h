#pragma once
// The ten save slots and their names.
#include "base/types.h"

constexpr i32 save_slot_count = 10;
constexpr i32 save_name_size = 50;
extern char save_slot_names[save_slot_count][save_name_size];

// Loads slot `slot`; 0 when it cannot be loaded.
i32 load_game(i32 slot);
// Writes the game to slot `slot` under `name`: the slot's file is written
// whole to a temporary file and put in place of the old one, and only then
// does the slot take the name (in save_slot_names and the names file).
// Returns 1 when the game was saved; 0 when anything failed, and then the
// slot, its file and its name are as they were.
i32 save_game(i32 slot, const char* name);

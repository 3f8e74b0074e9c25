#include "data/save_slots.h"

char save_slot_names[save_slot_count][save_name_size];

// TODO(unbuilt): read the slot's world arrays back; 0 when the slot cannot be loaded.
i32 load_game(i32) { return 0; }

// TODO(unbuilt): write the world arrays to the slot through a temporary file.
void save_game(i32) {}

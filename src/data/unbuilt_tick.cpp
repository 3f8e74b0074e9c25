#include "data/save_slots.h"

char save_slot_names[save_slot_count][save_name_size];

// TODO(unbuilt): read the slot's world arrays back; 0 when the slot cannot be loaded.
i32 load_game(i32) { return 0; }

// TODO(unbuilt): write the world arrays to a temporary file, rename it over the slot, then give the slot its name and write the names file; until then nothing is saved, and that is what it reports.
i32 save_game(i32, const char*) { return 0; }

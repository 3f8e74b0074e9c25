#include "items/unbuilt_loaders.h"

#include "data/world_records.h"

// TODO(unbuilt): 163 when the pile holds a second item or any money, else the ground picture of its first item's kind.
u16 ground_pile_sprite(const ground_pile* pile) { return pile->sprite; }

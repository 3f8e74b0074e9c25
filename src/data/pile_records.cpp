#include "data/pile_records.h"

#include "data/item_records.h"
#include "data/item_types.h"

ground_pile location_piles[location_pile_capacity];
i32 location_pile_count = 0;

u16 ground_pile_sprite(const ground_pile* pile) {
    if (pile->items[1] != 0 || pile->money != 0) return generic_pile_sprite;
    const baseobject* first = item_at(pile->items[0]);
    // An empty pile, or one whose item names no record, shows the pile itself.
    if (!first) return generic_pile_sprite;
    return item_type_row(first->type).ground_sprite;
}

#include "items/ground_piles.h"

ground_pile location_piles[location_pile_capacity];
i32 location_pile_count = 0;
i32 pile_glow = 0;

// TODO(unbuilt): the first location pile lying on its cell at (row, col).
ground_pile* ground_pile_at(i32, i32) { return nullptr; }

// TODO(unbuilt): put the item into the cell's pile, making one when there is none.
i32 drop_item(i32, i32, u16) { return 0; }

// TODO(unbuilt): remove an emptied pile lying on its cell and update its template.
void remove_ground_pile(ground_pile*) {}

// TODO(unbuilt): 163 when the pile holds a second item or any money, else the ground picture of its first item's kind.
u16 ground_pile_sprite(const ground_pile* pile) { return pile->sprite; }

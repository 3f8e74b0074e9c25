#include "items/location_piles.h"

#include <algorithm>

#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/items.h"
#include "world/cell_map.h"
#include "world/location_map.h"

namespace {

// Writes the pile mark into the palette field of the pile's holder.
void set_holder_mark(const ground_pile& pile, i32 mark) {
    const i32 object = pile.owner_object, sprite = pile.owner_sprite;
    if (object >= 0 && sprite >= 0) {
        if (object >= interior_list_count || sprite >= interior_list_length) return;
        static_sprite& holder = interior_sprites[object][sprite];
        holder.palette = palette_with_pile(holder.palette, mark);
    } else if (object >= 0) {
        if (object >= map_object_count) return;
        map_objects[object].palette = palette_with_pile(map_objects[object].palette, mark);
    } else if (sprite >= 0) {
        if (sprite >= static_sprite_count) return;
        static_sprites[sprite].palette = palette_with_pile(static_sprites[sprite].palette, mark);
    }
}

// The world record a location pile was copied from, while it still belongs
// to the same location; null for a pile made during the stay.
ground_pile* template_of(const ground_pile& pile) {
    const i32 t = pile.template_index;
    if (t < 0 || t >= world_pile_capacity || world_piles[t].location != pile.location) return nullptr;
    return &world_piles[t];
}

// A free world record for a pile made during the stay: the first one emptied
// earlier, else a new one while fewer than 999 are used. -1 when none.
i32 free_world_pile() {
    const i32 used = world_piles_in_use();
    for (i32 w = 0; w < used; ++w)
        if (world_piles[w].location == 0) return w;
    if (used >= world_pile_append_limit) return -1;
    world_pile_count = used + 1;
    return used;
}

void free_pile_item(ground_pile& pile, i32 k) {
    if (baseobject* item = item_at(pile.items[k])) free_item(item);
    pile.items[k] = 0;
}

void free_pile_items(ground_pile& pile) {
    for (i32 k = 0; k < pile_item_slots; ++k) free_pile_item(pile, k);
}

bool pile_holds(const ground_pile& pile, u16 item) {
    for (i32 k = 0; k < pile_item_slots; ++k)
        if (pile.items[k] == item) return true;
    return false;
}

// The template keeps, in order, the items still lying in its pile; items
// dropped into the pile during the stay are freed.
void keep_items_left(ground_pile& tpl, ground_pile& pile) {
    i32 kept = 0;
    for (i32 k = 0; k < pile_item_slots; ++k) {
        const u16 item = tpl.items[k];
        if (item != 0 && pile_holds(pile, item)) tpl.items[kept++] = item;
    }
    while (kept < pile_item_slots) tpl.items[kept++] = 0;
    for (i32 k = 0; k < pile_item_slots; ++k)
        if (pile.items[k] != 0 && !pile_holds(tpl, pile.items[k])) free_pile_item(pile, k);
}

}  // namespace

i32 world_piles_in_use() { return std::clamp(world_pile_count, 0, world_pile_capacity); }

void mark_pile_holder(i32 i) {
    const ground_pile& pile = location_piles[i];
    if (pile_on_ground(pile)) {
        if (cell_on_grid(pile.row, pile.col)) cell_at(pile.row, pile.col) |= cell_pile;
        return;
    }
    set_holder_mark(pile, i + 1);
}

void take_location_piles(i32 location) {
    location_pile_count = 0;
    // Location 0 marks the free world records.
    if (location < 1) return;
    const i32 used = world_piles_in_use();
    for (i32 w = 0; w < used && location_pile_count < location_pile_capacity; ++w) {
        const ground_pile& source = world_piles[w];
        if (source.location != location || pile_template_waiting(source)) continue;
        const i32 i = location_pile_count++;
        ground_pile& pile = location_piles[i];
        pile = source;
        pile.template_index = static_cast<i16>(w);
        if (pile_on_ground(pile)) centre_pile_on_cell(&pile);
        mark_pile_holder(i);
    }
}

void link_location_piles() {
    const i32 n = location_piles_in_use();
    for (i32 i = 0; i < n; ++i) mark_pile_holder(i);
}

void store_location_piles() {
    const i32 n = location_piles_in_use();
    // Piles that came from the world go back first, so that the records free
    // now are known before the new piles look for room.
    for (i32 i = 0; i < n; ++i) {
        ground_pile* tpl = template_of(location_piles[i]);
        if (!tpl) continue;
        *tpl = location_piles[i];
        world_pile_count = std::max(world_piles_in_use(), location_piles[i].template_index + 1);
    }
    for (i32 i = 0; i < n; ++i) {
        ground_pile& pile = location_piles[i];
        if (template_of(pile)) continue;
        const i32 w = free_world_pile();
        if (w < 0) {
            free_pile_items(pile);
            continue;
        }
        world_piles[w] = pile;
        world_piles[w].template_index = -1;
    }
    location_pile_count = 0;
}

void discard_location_piles() {
    const i32 n = location_piles_in_use();
    for (i32 i = 0; i < n; ++i) {
        ground_pile& pile = location_piles[i];
        if (ground_pile* tpl = template_of(pile)) keep_items_left(*tpl, pile);
        else free_pile_items(pile);
    }
    location_pile_count = 0;
}

/*
 * Manages the item records: allocation, copying, and freeing through units. A record is free when
 * item_is_free says so, and 0 stands for no item in every entry. unit_clone copies a unit byte for
 * byte and then gives the copy its own records for its bag and, unless it is a creature, its other
 * entries. bag_remove and pack_bag keep the bag's used entries together in front, so the first 0
 * ends its contents.
 */
#include "items/items.h"

#include <cstring>

#include "items/item_types.h"
#include "items/magic_tables.h"
#include "units/units.h"

bool item_is_identified(const baseobject* item) {
    return (item->enchant_levels & enchant_unidentified) == 0;
}

baseobject* alloc_item() {
    // Index 0 is never handed out, since an entry of 0 means an empty one.
    for (i32 i = 1; i < item_count; ++i) {
        baseobject* item = &items[i];
        if (!item_is_free(item)) continue;
        item->magic = -1;
        item->bane = -1;
        item->poison = 0;
        item->enchant_levels = 0;
        return item;
    }
    return nullptr;
}

u16 item_clone(u16 item) {
    const baseobject* source = item_at(item);
    if (!source) return 0;
    baseobject* copy = alloc_item();
    if (!copy) return 0;
    *copy = *source;
    return item_index(copy);
}

namespace {

// Replaces every non-zero entry of [first, first + count) by a clone; an
// entry whose clone found no free record becomes empty.
void clone_entries(unit* u, i32 first, i32 count) {
    for (i32 n = first; n < first + count; ++n) {
        const u16 item = unit_item_entry(u, n);
        if (item != 0) set_unit_item_entry(u, n, item_clone(item));
    }
}

// Closes up the holes that failed clones left, so that the first 0 still
// ends the bag's contents.
void pack_bag(unit* u) {
    i32 kept = 0;
    for (i32 k = 0; k < bag_size; ++k) {
        if (u->bag[k] != 0) u->bag[kept++] = u->bag[k];
    }
    while (kept < bag_size) u->bag[kept++] = 0;
}

}  // namespace

void unit_clone(unit* destination, const unit* source, i32 group_index) {
    // After this copy the destination names the source's own records; the clone passes below
    // replace those indices.
    std::memmove(destination, source, sizeof(unit));
    destination->group_index = static_cast<u8>(group_index);
    clone_entries(destination, unit_entry_bag, bag_size);
    // Needed only for the bag, which relies on a leading run of items; the other entries are fixed
    // slots.
    pack_bag(destination);
    // A creature's ammunition, equipment and worn entries keep naming the source's records.
    if (unit_is_creature(source)) return;
    clone_entries(destination, unit_entry_ammo, 1);
    clone_entries(destination, unit_entry_equipment, equipment_slot_count);
    clone_entries(destination, unit_entry_worn, worn_slot_count);
}

void bag_remove(unit* u, u16 item) {
    for (i32 k = 0; k < bag_size; ++k) {
        if (u->bag[k] != item) continue;
        // For bag 5, 7, 9, 0 removing 7 gives 5, 9, 0, 0.
        for (i32 j = k; j + 1 < bag_size; ++j) u->bag[j] = u->bag[j + 1];
        u->bag[bag_size - 1] = 0;
        return;
    }
}

void unit_destroy_items(unit* u) {
    for (i32 n = 0; n < unit_entry_count; ++n) {
        if (baseobject* item = item_at(unit_item_entry(u, n))) free_item(item);
        // Each entry is zeroed, including ones that named no record.
        set_unit_item_entry(u, n, 0);
    }
}

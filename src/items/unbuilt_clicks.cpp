// Held-item and exchange calls of the click handling whose real homes are not
// written yet. The bodies move items between their places one at a time, so
// that every item stays named once; the rules of the real ones come with them.
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/unbuilt_units.h"
#include "units/character_rules.h"
#include "units/units.h"

i32 cursor_mode = cursor_plain;
// TODO(unbuilt): defined with the held item.
unit* held_owner = nullptr;
i32 held_source = source_bag;
i32 held_slot = 0;

// TODO(unbuilt): defined with the exchange screen, which draws its rows and buttons there.
const screen_rect exchange_row_rects[exchange_list_count + 1] = {
    {288, 498, 965, 573}, {288, 404, 965, 479}, {288, 110, 965, 185}, {288, 210, 965, 285}, {-1, -1, -1, -1},
};
const screen_rect exchange_button_rects[3] = {{617, 320, 710, 360}, {507, 320, 600, 360}, {-1, -1, -1, -1}};

namespace {

u16* exchange_list(i32 source) {
    const i32 list = source - source_exchange;
    return list >= 0 && list < exchange_list_count ? exchange_lists[list] : nullptr;
}

// The `unit_item_entry` number of an equipment, ammunition or worn slot; -1 for none.
i32 entry_of(i32 source, i32 slot) {
    if (source == source_ammunition) return slot == 0 ? unit_entry_ammo : -1;
    if (source == source_equipment && slot >= 0 && slot < equipment_slot_count) return unit_entry_equipment + slot;
    if (source == source_worn && slot >= 0 && slot < worn_slot_count) return unit_entry_worn + slot;
    return -1;
}

}  // namespace

// TODO(unbuilt): lift the item under the pointer or return the held one.
void inventory_mouse_down() {}

// TODO(unbuilt): lift the item from the named place; here without its sounds and checks.
void inventory_lift_item(unit* owner, i32 source, u16 item) {
    if (cursor_mode == cursor_item_held || item_at(item) == nullptr) return;
    if (u16* list = exchange_list(source)) {
        i32 k = 0;
        while (k < exchange_list_size && list[k] != item) ++k;
        if (k == exchange_list_size) return;
        for (; k + 1 < exchange_list_size; ++k) list[k] = list[k + 1];
        list[exchange_list_size - 1] = 0;
    } else if (source == source_bag) {
        if (owner == nullptr) return;
        i32 k = 0;
        while (k < bag_size && owner->bag[k] != item) ++k;
        if (k == bag_size) return;
        bag_remove(owner, item);
    } else {
        i32 slot = 0;
        while (owner != nullptr && entry_of(source, slot) >= 0 && unit_item_entry(owner, entry_of(source, slot)) != item)
            ++slot;
        if (owner == nullptr || entry_of(source, slot) < 0) return;
        set_unit_item_entry(owner, entry_of(source, slot), 0);
        held_slot = slot;
    }
    cursor_mode = cursor_item_held;
    held_owner = owner;
    held_source = source;
    held_item = item;
}

// TODO(unbuilt): return the held item to its place, else put it away; redraw the strip.
void cancel_drag(i32) {
    if (cursor_mode == cursor_place_target) cursor_mode = cursor_plain;
    if (cursor_mode != cursor_item_held) return;
    const u16 item = static_cast<u16>(held_item);
    bool back = false;
    if (exchange_list(held_source) != nullptr) back = exchange_list_push_front(held_source - source_exchange, item);
    else if (held_source == source_bag) back = held_owner != nullptr && bag_insert(held_owner, item, 0);
    else if (const i32 n = entry_of(held_source, held_slot); held_owner != nullptr && n >= 0) {
        back = unit_item_entry(held_owner, n) == 0;
        if (back) set_unit_item_entry(held_owner, n, item);
    }
    if (back) cursor_mode = cursor_plain;
}

// TODO(unbuilt): insert at the slot and keep the mixing item last.
i32 bag_insert(unit* u, u16 item, i32 slot) {
    i32 used = 0;
    while (used < bag_size && u->bag[used] != 0) ++used;
    if (used == bag_size) return 0;
    if (slot < 0 || slot > used) slot = used;
    for (i32 k = used; k > slot; --k) u->bag[k] = u->bag[k - 1];
    u->bag[slot] = item;
    return 1;
}

// TODO(unbuilt): the item becomes entry 0 of the list.
i32 exchange_list_push_front(i32 list, u16 item) {
    if (list < 0 || list >= exchange_list_count || exchange_lists[list][exchange_list_size - 1] != 0) return 0;
    for (i32 k = exchange_list_size - 1; k > 0; --k) exchange_lists[list][k] = exchange_lists[list][k - 1];
    exchange_lists[list][0] = item;
    return 1;
}

// TODO(unbuilt): give the held item with the weight and room refusals and their messages.
i32 give_held_item(unit* u, i32 slot) {
    if (cursor_mode != cursor_item_held) return 0;
    const baseobject* item = item_at(held_item);
    const bool from_partner = held_source >= source_partner_goods && held_owner != nullptr;
    if (u == nullptr || item == nullptr || from_partner || (item_type_row(item->type).price == 0 && u != hero) ||
        unit_carried_weight(u, 1) + item_weight(item) > unit_carry_capacity(u) ||
        !bag_insert(u, static_cast<u16>(held_item), slot)) {
        cancel_drag(1);
        return 0;
    }
    cursor_mode = cursor_plain;
    return 1;
}

// TODO(unbuilt): drink or use the held item on the unit; until then it goes back.
void inventory_use_item(unit*) { cancel_drag(1); }

// TODO(unbuilt): equip the held item on the current unit by its category; until then it goes back.
void inventory_equip_held_item(i32) { cancel_drag(1); }

// TODO(unbuilt): lay the held item on the mixing place or lift the laid one.
i32 toggle_mixing_item() { return 0; }

// TODO(unbuilt): toggle the mixing item, or let the held item act on the laid one; until then it goes back.
void mixing_place_click() { cancel_drag(1); }

// TODO(unbuilt): the speaker exists and is not removed.
bool exchange_partner_live() { return speaker != nullptr && (speaker->kind & kind_removed) == 0; }

// TODO(unbuilt): put the held item at the front of the row when the row takes it; until then it goes back.
void exchange_drop_held_item(i32) { cancel_drag(0); }

// TODO(unbuilt): write the rows back to the bag, the pile or the partner; 1 when the screen may close.
i32 exchange_commit(i32) { return 1; }

#include "items/held_item.h"

#include <initializer_list>

#include "data/game_state.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/item_effects.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/interpreter.h"
#include "sound/sound_output.h"
#include "units/character_rules.h"
#include "units/units.h"

i32 held_item = 0;
unit* held_owner = nullptr;
i32 held_source = source_bag;
i32 held_slot = 0;
i32 mixing_item = 0;

namespace {

bool is_exchange_source(i32 source) {
    return source >= source_exchange && source < source_exchange + exchange_list_count;
}

// The entry of `unit_item_entry` that an equipment, ammunition or worn
// source names; -1 for any other source or a slot outside its entries.
i32 unit_entry_of(i32 source, i32 slot) {
    if (source == source_ammunition) return unit_entry_ammo;
    if (slot < 0) return -1;
    if (source == source_equipment && slot < equipment_slot_count) return unit_entry_equipment + slot;
    if (source == source_worn && slot < worn_slot_count) return unit_entry_worn + slot;
    return -1;
}

// How many entries an equipment, ammunition or worn source has.
i32 entry_count(i32 source) {
    if (source == source_ammunition) return 1;
    return source == source_equipment ? equipment_slot_count : worn_slot_count;
}

// Takes the item out of the named place; false when it is not there.
bool take_from_place(unit* owner, i32 source, u16 item) {
    if (item_at(item) == nullptr) return false;
    if (is_exchange_source(source)) {
        u16* list = exchange_lists[source - source_exchange];
        for (i32 k = 0; k < exchange_list_size; ++k) {
            if (list[k] != item) continue;
            for (i32 j = k; j + 1 < exchange_list_size; ++j) list[j] = list[j + 1];
            list[exchange_list_size - 1] = 0;
            return true;
        }
        return false;
    }
    if (owner == nullptr) return false;
    if (source == source_bag) {
        for (i32 k = 0; k < bag_size; ++k) {
            if (owner->bag[k] != item) continue;
            bag_remove(owner, item);
            return true;
        }
        return false;
    }
    for (i32 slot = 0; slot < entry_count(source); ++slot) {
        const i32 n = unit_entry_of(source, slot);
        if (n < 0 || unit_item_entry(owner, n) != item) continue;
        set_unit_item_entry(owner, n, 0);
        held_slot = slot;
        return true;
    }
    return false;
}

// Puts the held item back into the place it was lifted from (a bag at
// `bag_slot`); false when that place has been taken meanwhile.
bool put_back_at_source(i32 bag_slot) {
    const u16 item = static_cast<u16>(held_item);
    if (is_exchange_source(held_source)) return exchange_list_push_front(held_source - source_exchange, item) != 0;
    if (held_owner == nullptr) return false;
    if (held_source == source_bag) return bag_insert(held_owner, item, bag_slot) != 0;
    const i32 n = unit_entry_of(held_source, held_slot);
    if (n < 0 || unit_item_entry(held_owner, n) != 0) return false;
    set_unit_item_entry(held_owner, n, item);
    return true;
}

// Returns the held item: to its place, else (for an item of a unit) behind
// the owner's bag or put away. False when nothing took it.
bool return_held_item() {
    if (item_at(held_item) == nullptr) return true;  // nothing real is held
    if (put_back_at_source(0)) return true;
    if (is_exchange_source(held_source)) return false;
    // Outside the exchange screen the owner's own bag comes first; on it the
    // bag is the bag row, which stowing fills.
    if (held_owner && !exchange_screen_open() && bag_insert(held_owner, static_cast<u16>(held_item), -1))
        return true;
    return inventory_stow_item(static_cast<u16>(held_item)) != 0;
}

// Where the current unit carries the item: an item source and its slot;
// false when it carries it nowhere.
bool find_on_current_unit(u16 item, i32& source, i32& slot) {
    if (current_unit == nullptr || item == 0) return false;
    for (const i32 s : {source_ammunition, source_equipment, source_worn}) {
        for (slot = 0; slot < entry_count(s); ++slot) {
            if (unit_item_entry(current_unit, unit_entry_of(s, slot)) != item) continue;
            source = s;
            return true;
        }
    }
    slot = 0;
    source = source_bag;
    for (i32 k = 0; k < bag_size; ++k)
        if (current_unit->bag[k] == item) return true;
    return false;
}

// Lays the held item of the current unit back into its place, the bag
// behind its last item, as the mixing item.
bool lay_held_item() {
    if (held_owner == nullptr || held_owner != current_unit || held_source > source_worn) return false;
    mixing_item = 0;
    if (!put_back_at_source(-1)) return false;
    mixing_item = held_item;
    cursor_mode = cursor_plain;
    return true;
}

}  // namespace

void refuse_held_item(const char* text) {
    post_status_text(text, refusal_priority);
    cancel_drag(1);
}

i32 bag_used_count(const unit* u) {
    i32 used = 0;
    while (used < bag_size && u->bag[used] != 0) ++used;
    return used;
}

i32 item_kind_price(const baseobject* item) { return item_type_row(item->type).price; }

i32 item_icon(i32 item) {
    const baseobject* record = item_at(item);
    return record ? item_type_row(record->type).icon : -1;
}

void inventory_lift_item(unit* owner, i32 source, u16 item) {
    // One item at a time: anything still held goes back first.
    if (cursor_mode == cursor_item_held) cancel_drag(0);
    if (cursor_mode == cursor_item_held) return;
    if (!take_from_place(owner, source, item)) return;
    cursor_mode = cursor_item_held;
    held_owner = owner;
    held_source = source;
    held_item = item;
}

void cancel_drag(i32 redraw) {
    if (cursor_mode == cursor_place_target) {
        cursor_mode = cursor_plain;
        return;
    }
    if (cursor_mode != cursor_item_held) return;
    if (!return_held_item()) return;  // nowhere to go: it stays on the pointer
    cursor_mode = cursor_plain;
    if (redraw && game_mode == mode_in_game) redraw_shown_bag_strip();
}

i32 bag_insert(unit* u, u16 item, i32 slot) {
    const i32 used = bag_used_count(u);
    if (used >= bag_size) return 0;
    if (slot < 0 || slot > used) slot = used;
    for (i32 k = used; k > slot; --k) u->bag[k] = u->bag[k - 1];
    u->bag[slot] = item;
    // The laid item keeps the last used entry.
    if (mixing_item != 0 && u->bag[used] != mixing_item) {
        for (i32 k = 0; k < used; ++k) {
            if (u->bag[k] != mixing_item) continue;
            u->bag[k] = u->bag[used];
            u->bag[used] = static_cast<u16>(mixing_item);
            break;
        }
    }
    return 1;
}

i32 exchange_list_push_front(i32 list, u16 item) {
    if (list < 0 || list >= exchange_list_count) return 0;
    u16* entries = exchange_lists[list];
    if (entries[exchange_list_size - 1] != 0) return 0;
    for (i32 k = exchange_list_size - 1; k > 0; --k) entries[k] = entries[k - 1];
    entries[0] = item;
    return 1;
}

i32 stow_item_noting_place(u16 item) {
    if (exchange_screen_open()) return exchange_list_push_front(list_bag, item) ? stowed_in_bag_row : stowed_nowhere;
    if (current_unit == nullptr) return stowed_nowhere;
    if (bag_insert(current_unit, item, -1)) return stowed_in_bag;
    return drop_item(current_unit->row, current_unit->col, item) ? stowed_on_ground : stowed_nowhere;
}

i32 inventory_stow_item(u16 item) { return stow_item_noting_place(item) != stowed_nowhere ? 1 : 0; }

i32 give_held_item(unit* u, i32 slot) {
    if (cursor_mode != cursor_item_held) return 0;
    const baseobject* item = item_at(held_item);
    if (u == nullptr || item == nullptr) {
        cancel_drag(1);
        return 0;
    }
    const bool from_partner = held_source >= source_partner_goods && held_owner != nullptr;
    if (from_partner || (item_kind_price(item) == 0 && u != hero)) {
        cancel_drag(1);
        return 0;
    }
    if (static_cast<i64>(unit_carried_weight(u, 1)) + item_weight(item) > unit_carry_capacity(u)) {
        refuse_held_item(text_overweight);
        return 0;
    }
    if (!bag_insert(u, static_cast<u16>(held_item), slot)) {
        refuse_held_item(text_no_room);
        return 0;
    }
    cursor_mode = cursor_plain;
    redraw_shown_bag_strip();
    return 1;
}

void inventory_use_item(unit* u) {
    if (cursor_mode != cursor_item_held) return;
    baseobject* item = item_at(held_item);
    i32 done = 0;
    if (u != nullptr && item != nullptr) {
        if (item->category == category_potion) done = use_potion(u, nullptr, item);
        else if (item->category == category_special) done = use_special_item(u, nullptr, item);
    }
    if (!done) {
        refuse_held_item(text_not_usable);
        return;
    }
    // An effect may have started place targeting (the shovel): the item
    // still goes back first, and the targeting goes on.
    const bool targeting = cursor_mode == cursor_place_target;
    cursor_mode = cursor_item_held;
    if (item_is_free(item)) cursor_mode = cursor_plain;  // used up
    else cancel_drag(1);
    if (cursor_mode == cursor_plain && targeting) cursor_mode = cursor_place_target;
}

void exchange_lift_item(i32 row, u16 item) {
    const baseobject* record = item_at(item);
    if (record == nullptr) return;
    // A plot item cannot leave the bag on this screen: not sold, not dropped.
    if (row == list_bag && item_kind_price(record) == 0) return;
    inventory_lift_item(exchange_partner_live() ? speaker : nullptr, source_exchange + row, item);
}

void inventory_lift_entry(unit* owner, i32 source, i32 slot) {
    const i32 n = unit_entry_of(source, slot);
    if (owner == nullptr || n < 0) return;
    const u16 item = unit_item_entry(owner, n);
    const baseobject* record = item_at(item);
    if (record == nullptr || item == mixing_item) return;
    // The master's bracelet, once worn, never comes off.
    if (source == source_worn && record->type == type_bracelet_master) return;
    i32 sound = sound_weapon;
    if (source == source_worn) sound = sound_jewellery;
    else if (record->category >= category_body_armour && record->category <= category_shield) sound = sound_armour;
    inventory_lift_item(owner, source, item);
    play_sound(sound, 0, 0, 0);
}

i32 toggle_mixing_item() {
    if (cursor_mode == cursor_item_held) {
        if (!lay_held_item()) {
            cancel_drag(1);
            return 0;
        }
    } else {
        if (mixing_item == 0) return 0;
        i32 source = 0, slot = 0;
        const u16 laid = static_cast<u16>(mixing_item);
        mixing_item = 0;
        // A laid item the current unit no longer carries is only forgotten.
        if (!find_on_current_unit(laid, source, slot)) return 0;
        inventory_lift_item(current_unit, source, laid);
    }
    show_character_bag();
    play_sound(sound_click, 0, 0, 0);
    return 1;
}

// Equipping the held item on the current unit, and what the held item does
// when it is dropped on the item laid on the mixing place.
#include <algorithm>
#include <limits>

#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_effects.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/items.h"
#include "sound/sound_output.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

constexpr i32 no_entry = -1;

// Where the held item goes: a unit entry (unit_item_entry numbering), the
// entry whose item must be put away first, and the sound; or a use instead.
struct equip_target {
    i32 entry = no_entry;
    i32 clear_first = no_entry;
    i32 sound = sound_weapon;
    bool use = false;
};

constexpr i32 equipment_entry(i32 slot) { return unit_entry_equipment + slot; }
constexpr i32 worn_entry(i32 slot) { return unit_entry_worn + slot; }

const baseobject* item_in_entry(const unit* u, i32 entry) { return item_at(unit_item_entry(u, entry)); }

bool is_two_handed(const baseobject* weapon) {
    return weapon && item_type_row(weapon->type).form >= form_two_handed_from;
}

bool two_handed_in_main_hand(const unit* u) {
    const baseobject* main = item_in_entry(u, equipment_entry(slot_main_hand));
    return main && main->category == category_melee && is_two_handed(main);
}

// A crossbow shoots bolts only, every other ranged weapon arrows only.
bool ammunition_suits(const baseobject* weapon, const baseobject* ammunition) {
    const bool bolts = ammunition->type >= type_first_bolt;
    return item_type_row(weapon->type).form == form_crossbow ? bolts : !bolts;
}

// The first of the two bracelet entries that is empty; no_entry when both hold one.
i32 free_bracelet_entry(const unit* u, i32 first, i32 second) {
    if (unit_item_entry(u, worn_entry(first)) == 0) return worn_entry(first);
    if (unit_item_entry(u, worn_entry(second)) == 0) return worn_entry(second);
    return no_entry;
}

// The target by the item's category and the doll half; false when refused.
bool choose_target(const unit* u, const baseobject* item, i32 half, equip_target& t) {
    switch (item->category) {
    case category_melee:
        if (is_two_handed(item)) {
            t.entry = equipment_entry(slot_main_hand);
            t.clear_first = equipment_entry(slot_off_hand);
        } else if (half != doll_right_half) {
            t.entry = equipment_entry(slot_main_hand);
        } else {
            if (u->skills[skill_two_weapons] == 0) return false;
            t.entry = equipment_entry(slot_off_hand);
            if (two_handed_in_main_hand(u)) t.clear_first = equipment_entry(slot_main_hand);
        }
        return true;
    case category_ranged: {
        t.entry = equipment_entry(slot_ranged);
        const baseobject* stack = item_at(u->ammo);
        if (stack && !ammunition_suits(item, stack)) t.clear_first = unit_entry_ammo;
        return true;
    }
    case category_body_armour:
    case category_helmet:
        t.entry = equipment_entry(item->category == category_helmet ? slot_helmet : slot_body_armour);
        t.sound = sound_armour;
        return true;
    case category_shield:
        t.entry = equipment_entry(slot_off_hand);
        if (two_handed_in_main_hand(u)) t.clear_first = equipment_entry(slot_main_hand);
        t.sound = sound_armour;
        return true;
    case category_necklace:
        t.entry = worn_entry(worn_necklace);
        t.sound = sound_jewellery;
        return true;
    case category_bracelet:
    case category_bracelet_second:
        t.entry = half == doll_right_half ? free_bracelet_entry(u, worn_bracelet_1, worn_bracelet_3)
                                          : free_bracelet_entry(u, worn_bracelet_2, worn_bracelet_4);
        t.sound = sound_jewellery;
        return t.entry != no_entry;
    case category_potion:
        t.use = true;
        return true;
    case category_special:
        if (item->type != type_bracelet_master) {
            t.use = true;
            return true;
        }
        t.entry = worn_entry(worn_bracelet_2);
        t.sound = sound_jewellery;
        return true;
    case category_ammunition: {
        const baseobject* weapon = item_in_entry(u, equipment_entry(slot_ranged));
        if (weapon && !ammunition_suits(weapon, item)) return false;
        t.entry = unit_entry_ammo;
        return true;
    }
    default:
        return false;
    }
}

// An item taken out of a unit entry and put away, and where it went.
struct displaced_item {
    u16 item = 0;
    i32 entry = no_entry;
    i32 place = stowed_nowhere;
};

// Puts the item of the entry away and empties the entry; false when nothing
// took it (the entry keeps it).
bool displace(unit* u, i32 entry, displaced_item& d) {
    d = {};
    if (entry == no_entry || unit_item_entry(u, entry) == 0) return true;
    d.item = unit_item_entry(u, entry);
    d.entry = entry;
    d.place = stow_item_noting_place(d.item);
    if (d.place == stowed_nowhere) return false;
    set_unit_item_entry(u, entry, 0);
    return true;
}

void take_off_ground(const unit* u, u16 item) {
    ground_pile* pile = ground_pile_at(u->row, u->col);
    if (pile == nullptr) return;
    bool empty = pile->money == 0;
    for (i32 k = 0; k < pile_item_slots; ++k) {
        if (pile->items[k] == item) pile->items[k] = 0;
        if (pile->items[k] != 0) empty = false;
    }
    if (empty) {
        remove_ground_pile(pile);
        return;
    }
    pile->sprite = ground_pile_sprite(pile);
    centre_pile_on_cell(pile);
}

// Undoes a displacement: the item leaves where it was put and goes back
// into its entry.
void put_back(unit* u, const displaced_item& d) {
    if (d.place == stowed_nowhere) return;
    if (d.place == stowed_in_bag_row) {
        u16* row = exchange_lists[list_bag];
        for (i32 k = 0; k + 1 < exchange_list_size; ++k) row[k] = row[k + 1];
        row[exchange_list_size - 1] = 0;
    } else if (d.place == stowed_in_bag) {
        bag_remove(u, d.item);
    } else {
        take_off_ground(u, d.item);
    }
    set_unit_item_entry(u, d.entry, d.item);
}

void finish_equipping(unit* u, const equip_target& t) {
    cursor_mode = cursor_plain;
    set_unit_item_entry(u, t.entry, static_cast<u16>(held_item));
    unit_recalc_stats(u);
    play_sound(t.sound, 0, 0, 0);
    post_equipment_changed(u);
}

void merge_ammunition(baseobject* laid, baseobject* held) {
    const u64 total = static_cast<u64>(item_count_of(laid)) + item_count_of(held);
    if (total <= ammunition_stack_max) {
        set_item_count(laid, static_cast<u32>(total));
        free_item(held);
        cursor_mode = cursor_plain;
    } else {
        set_item_count(laid, ammunition_stack_max);
        const u64 rest = std::min<u64>(total - ammunition_stack_max, std::numeric_limits<u32>::max());
        set_item_count(held, static_cast<u32>(rest));
        // The rest goes to the front of its owner's bag; a full bag puts it
        // away like a displaced item, and when nothing takes it, it stays held.
        const u16 index = static_cast<u16>(held_item);
        if ((held_owner && bag_insert(held_owner, index, 0)) || inventory_stow_item(index))
            cursor_mode = cursor_plain;
    }
    show_character_bag();
}

}  // namespace

void inventory_equip_held_item(i32 half) {
    if (cursor_mode != cursor_item_held) return;
    unit* u = current_unit;
    const baseobject* item = item_at(held_item);
    const bool from_partner = held_source >= source_partner_goods && held_owner != nullptr;
    if (u == nullptr || item == nullptr || from_partner || unit_is_creature(u)) {
        cancel_drag(1);
        return;
    }
    if (!unit_can_use(u, item)) {
        refuse_held_item(text_not_usable);
        return;
    }
    equip_target t;
    if (!choose_target(u, item, half, t)) {
        cancel_drag(1);
        return;
    }
    if (t.use) {
        inventory_use_item(u);
        return;
    }
    // Either both displaced items find a place or neither moves.
    displaced_item first, occupant;
    if (!displace(u, t.clear_first, first)) {
        cancel_drag(1);
        return;
    }
    if (!displace(u, t.entry, occupant)) {
        put_back(u, first);
        cancel_drag(1);
        return;
    }
    finish_equipping(u, t);
}

void mixing_place_click() {
    if (mixing_item == 0 || cursor_mode != cursor_item_held) {
        toggle_mixing_item();
        return;
    }
    baseobject* laid = item_at(mixing_item);
    baseobject* held = item_at(held_item);
    if (laid == nullptr || held == nullptr) {
        cancel_drag(1);
        return;
    }
    unit* user = held_owner ? held_owner : current_unit;
    // A use ends the hold; the shovel's place targeting that it may have
    // started goes on.
    if ((held->category == category_potion && use_potion(user, laid, held)) ||
        (held->category == category_special && use_special_item(user, laid, held))) {
        if (cursor_mode == cursor_item_held) cursor_mode = cursor_plain;
        return;
    }
    if (laid->category == category_ammunition && held->category == category_ammunition && laid->type == held->type &&
        laid->poison == held->poison) {
        merge_ammunition(laid, held);
        return;
    }
    refuse_held_item(text_not_usable);
}

#pragma once
// The item on the pointer. A press lifts an item out of its place (a doll
// entry, a bag slot, an exchange row); while it is held it belongs to no
// container, and where it came from is remembered so that a refusal or a
// cancel puts it back exactly there. Also the bag insertion, the stowing of
// displaced items, giving, using, the mixing place and the equipping rules.
#include "base/cp866.h"
#include "base/types.h"
#include "data/game_state.h"

struct unit;
struct baseobject;

// Where the held item was taken from.
enum item_source : i32 {
    source_equipment = 0,
    source_ammunition = 1,
    source_bag = 2,
    source_worn = 3,
    source_exchange = 4,  // 4 + exchange list 0-3
};
constexpr i32 source_partner_goods = source_exchange + 2;
constexpr i32 source_partner_offer = source_exchange + 3;

// Doll halves an item is dropped on.
constexpr i32 doll_right_half = 8;
constexpr i32 doll_left_half = 9;

// Sounds of the item moves.
constexpr i32 sound_jewellery = 0;
constexpr i32 sound_armour = 2;
constexpr i32 sound_click = 8;
constexpr i32 sound_weapon = 27;

constexpr i32 refusal_priority = 8;
inline constexpr auto text_not_usable = "Предмет не доступен для использования"_cp866;
inline constexpr auto text_overweight = "Превышен вес"_cp866;
inline constexpr auto text_no_room = "Нет места в мешке!"_cp866;

extern i32 held_item;     // valid while cursor_mode is cursor_item_held
extern unit* held_owner;  // null for a pile's row or a partner that is gone
extern i32 held_source;   // item_source
extern i32 held_slot;     // the equipment or worn entry it came from
// The item laid on the mixing place: it stays in its container (a bag keeps
// it in its last used entry) but is drawn neither on the doll nor in the strip.
extern i32 mixing_item;

// The interface image of the item's icon (its kind's `icon`); -1 for no item.
i32 item_icon(i32 item);

// The item leaves its place onto the pointer: an equipment, ammunition or
// worn entry of `owner` (emptied; its number becomes `held_slot`), the bag,
// or exchange list source - 4 (the entries behind it close up). An item that
// is not in the named place is not lifted.
void inventory_lift_item(unit* owner, i32 source, u16 item);
// Frees the pointer: place targeting just ends; a held item goes back where
// it came from, and with `redraw` the shown bag strip is drawn again. When
// its place has been taken meanwhile it goes into its owner's bag or is put
// away; when nothing can take it, it stays on the pointer.
void cancel_drag(i32 redraw);
// Inserts the item at bag entry `slot` (never behind the last used entry),
// or behind the last used entry for a negative slot; the mixing item stays
// last. 1, or 0 when all 42 entries are used.
i32 bag_insert(unit* u, u16 item, i32 slot);
// The item becomes entry 0 of exchange list `list`; 0 when the list is full.
i32 exchange_list_push_front(i32 list, u16 item);
// Puts a displaced item away: on the exchange screen at the front of the bag
// row, elsewhere behind the last item of the current unit's bag, and when
// that is full onto the ground pile of its cell. 1, or 0 when nothing took it.
i32 inventory_stow_item(u16 item);
// The held item goes into the unit's bag at `slot` (as bag_insert). 1, or 0
// after a refusal, which returns it.
i32 give_held_item(unit* u, i32 slot);
// The unit drinks or uses the held item.
void inventory_use_item(unit* u);
// Lifts the item of an equipment, ammunition or worn entry of the owner
// (source_equipment, source_ammunition, source_worn and the slot), with the
// sound of what is taken; the laid item and the master's bracelet stay.
void inventory_lift_entry(unit* owner, i32 source, i32 slot);
// Lifts the item from exchange row `row`; a plot item stays in the bag row.
void exchange_lift_item(i32 row, u16 item);
// Lays the held item on the mixing place, or lifts the laid one. 1, or 0 when
// there is nothing to do.
i32 toggle_mixing_item();
// A click on the mixing place: toggles, or lets the held item act on the
// laid one (a potion, a special item, ammunition of the same kind).
void mixing_place_click();
// Equips the held item on the current unit; `half` is the doll half it was
// dropped on.
void inventory_equip_held_item(i32 half);

// Helpers shared by the item moves.
i32 bag_used_count(const unit* u);
// The price of the item's kind; 0 marks a plot item.
i32 item_kind_price(const baseobject* item);
// Shows the refusal at priority 8 and returns the held item.
void refuse_held_item(const char* text);

// Where inventory_stow_item put an item.
enum stow_place : i32 {
    stowed_nowhere = 0,
    stowed_in_bag_row,  // the front of exchange list 0
    stowed_in_bag,      // behind the current unit's last item
    stowed_on_ground,   // the pile on the current unit's cell
};
i32 stow_item_noting_place(u16 item);

/*
 * Turns a left-button press on the game screen into lifting an item: inventory_mouse_down reads
 * the hit kind of hover_code and sends it to a doll slot, the laid mixing item, an exchange row or
 * the bag strip. A press while an item is already held cancels that drag instead. Each path checks
 * its entry index against its list bounds before lifting.
 */
#include "ui/item_press.h"

#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_events.h"
#include "items/items.h"
#include "ui/bag_strip.h"
#include "ui/hit_test.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "ui/paper_doll.h"
#include "ui/selection.h"
#include "units/units.h"

namespace {

void lift_from_exchange_row(u32 code) {
    const i32 row = hit_row_of(static_cast<i32>(code));
    if (row >= exchange_list_count) return;
    // The hit code gives a row and a visible slot; the row's scroll turns that slot into a list
    // entry, e.g. slot 2 with scroll 5 is entry 7.
    const i32 entry = hit_index_of(static_cast<i32>(code)) + exchange_scroll[row];
    if (entry < 0 || entry >= exchange_list_size) return;
    exchange_lift_item(row, exchange_lists[row][entry]);
}

void lift_from_bag_strip() {
    if (current_unit == nullptr) return;
    // A press while choosing a place to target only drops that cursor mode; nothing is lifted.
    if (cursor_mode == cursor_place_target) {
        cursor_mode = cursor_plain;
        return;
    }
    // The slot count from the first slot's x plus the scroll: three pitches right with scroll 4 is
    // entry 7.
    const i32 entry = bag_scroll + (mouse_x - bag_strip_first_slot_x) / bag_strip_slot_pitch;
    if (entry < 0 || entry >= bag_size) return;
    const u16 item = current_unit->bag[entry];
    // Empty entries and the laid mixing item stay where they are.
    if (item_at(item) == nullptr || item == mixing_item) return;
    inventory_lift_item(current_unit, source_bag, item);
    redraw_shown_bag_strip();
}

}  // namespace

void inventory_lift_from_doll_slot(i32 code) {
    // The code describes the doll as last drawn: it must show the unit
    // whose entries are taken from.
    if (current_unit == nullptr || doll_unit != current_unit) return;
    if (code >= hit_first_equipment && code < hit_ammunition)
        inventory_lift_entry(current_unit, source_equipment, code - hit_first_equipment);
    else if (code == hit_ammunition) inventory_lift_entry(current_unit, source_ammunition, 0);
    else if (code >= hit_first_worn && code <= hit_last_worn)
        inventory_lift_entry(current_unit, source_worn, code - hit_first_worn);
}

void inventory_mouse_down() {
    if (hero == nullptr || !unit_is_able(hero)) return;
    if (cursor_mode == cursor_item_held) {
        cancel_drag(1);
        return;
    }
    const i32 kind = hit_kind_of(static_cast<i32>(hover_code));
    if (kind >= hit_first_equipment && kind <= hit_last_worn) {
        inventory_lift_from_doll_slot(kind);
    } else if (kind == hit_mixing_place) {
        // With nothing laid, a press on the mixing place does nothing.
        if (mixing_item != 0) toggle_mixing_item();
    } else if (kind == hit_slot) {
        // In an exchange the slots belong to the exchange rows, not the bag strip.
        if (panel_mode == panel_exchange) lift_from_exchange_row(hover_code);
        else lift_from_bag_strip();
    }
}

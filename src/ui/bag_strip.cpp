/*
 * Draws the bag strip along the bottom of the game view and handles its two arrows and its open
 * and close button. draw_bag_strip queues the arrows, then every slot background, then every item
 * icon; bag_scroll picks the first bag entry shown, and bag_strip_unit records whose strip is
 * open. The scroll calls move either an exchange row's window or the bag window, and redraw the
 * strip. item_icon_palette tints a slot by whether its item is usable, identified or magic, and
 * keeps the tinted copies in a small ring.
 */
#include "ui/bag_strip.h"

#include <algorithm>
#include <cstring>

#include "data/interface_pictures.h"
#include "gfx/tint.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "platform/platform.h"
#include "sound/sound_output.h"
#include "ui/game_screen.h"
#include "ui/input_state.h"
#include "ui/interface_queue.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/side_panel.h"
#include "units/units.h"
#include "view/camera.h"

// Id of the unit whose strip is shown, 0 when closed; toggle_bag_strip closes the strip only when
// it already shows the first selected unit.
i32 bag_strip_unit = 0;
// The id draw_bag_strip records outside the character screen; close_bag_strip sets it to 0.
i32 bag_strip_saved = 1;
i32 bag_scroll = 0;
// Tinted palettes handed out in turn: a returned copy stays unchanged until icon_palette_ring_size
// more tinted requests have been made.
palette16 icon_palette_ring[icon_palette_ring_size];
i32 icon_palette_next = 0;

namespace {

constexpr i32 slot_image = 17;
constexpr i32 left_arrow_image = 18, left_arrow_pressed_image = 19;
constexpr i32 right_arrow_image = 20, right_arrow_pressed_image = 21;
constexpr i32 strip_left = 140, strip_right = 1023, strip_bottom = 708;
constexpr i32 slot_box_width = 70, slot_box_height = 71;  // an icon is centred in this box
constexpr i32 screen_bottom_row = 767;

// Entries past the bag read as empty, so scrolling near the end shows blank slots instead of
// reading beyond the bag.
u16 bag_entry(const unit* u, i32 entry) { return entry >= 0 && entry < bag_size ? u->bag[entry] : 0; }

// The item on the mixing place stays in the bag but is neither shown nor
// counted.
bool shown_in_strip(u16 item) { return item != 0 && item != mixing_item; }

void overlay_strip_image(i32 image, const palette16* palette, i32 x, i32 y) {
    overlay_interface_image(image, palette, x, y, strip_left, view_top, strip_right, strip_bottom);
}

// The slot background takes the tint of the item it holds, because the slot image's own palette
// offset is passed to item_icon_palette.
void queue_slot(unit* owner, i32 k) {
    const u16 item = bag_entry(owner, bag_scroll + k);
    const palette16* palette = interface_palette(slot_image);
    if (shown_in_strip(item))
        palette = item_icon_palette(image_table[slot_image].palette_offset, owner, item_at(item));
    overlay_strip_image(slot_image, palette, bag_strip_first_slot_x + bag_strip_slot_pitch * k, bag_strip_top);
}

void queue_slot_icon(const unit* owner, i32 k) {
    const u16 item = bag_entry(owner, bag_scroll + k);
    const baseobject* record = item_at(item);
    if (!shown_in_strip(item) || record == nullptr) return;
    const i32 icon = item_type_row(record->type).icon;
    const picture_size size = interface_picture_size(icon);
    // Centred in the 70 by 71 box: an icon 50 pixels wide sits (70 - 50) / 2 = 10 pixels in from
    // the slot's left edge.
    overlay_strip_image(icon, interface_palette(icon),
                        bag_strip_first_slot_x + bag_strip_slot_pitch * k + (slot_box_width - size.width) / 2,
                        bag_strip_top + (slot_box_height - size.height) / 2);
}

void close_bag_strip() { bag_strip_unit = bag_strip_saved = 0; }

// The row of an exchange screen's arrow code; -1 for none.
i32 exchange_row_of(i32 hit_code) {
    // The row sits in bits 8 to 15, so code 0x0203 gives row 2; a row at or beyond
    // exchange_list_count gives -1.
    const i32 row = (hit_code >> 8) & 0xFF;
    return row < exchange_list_count ? row : -1;
}

bool bag_has_more(const unit* owner) {
    if (owner == nullptr) return false;
    u16 bag[bag_size];
    std::memcpy(bag, reinterpret_cast<const u8*>(owner) + offsetof(unit, bag), sizeof bag);
    return list_has_more(bag, bag_strip_slots, bag_scroll) != 0;
}

}  // namespace

void draw_bag_strip(unit* owner, i32 arrow) {
    if (owner == nullptr) return;
    const i32 id = unit_id_of(owner);
    bag_strip_unit = id;
    // The character screen shows the current unit's strip for the while.
    if (panel_mode != panel_character) bag_strip_saved = id;
    if (arrow != 0) ui_pressed_flags |= pressed_bag_arrow;
    overlay_strip_image(arrow < 0 ? left_arrow_pressed_image : left_arrow_image,
                        interface_palette(arrow < 0 ? left_arrow_pressed_image : left_arrow_image), strip_left,
                        bag_strip_top);
    overlay_strip_image(arrow > 0 ? right_arrow_pressed_image : right_arrow_image,
                        interface_palette(arrow > 0 ? right_arrow_pressed_image : right_arrow_image),
                        strip_right - arrow_width, bag_strip_top);
    // Every background is queued before any icon, so no slot image is drawn over an icon.
    for (i32 k = 0; k < bag_strip_slots; ++k) queue_slot(owner, k);
    for (i32 k = 0; k < bag_strip_slots; ++k) queue_slot_icon(owner, k);
}

void scroll_left(i32 hit_code) {
    if (panel_mode == panel_exchange) {
        const i32 row = exchange_row_of(hit_code);
        // Stops at 0; scrolling right advances only while list_has_more reports entries beyond the
        // window.
        if (row >= 0) exchange_scroll[row] = static_cast<i16>(std::max(0, exchange_scroll[row] - 1));
        return;
    }
    bag_scroll = std::max(0, bag_scroll - 1);
    // Redrawn even when already at 0, so that the pressed left arrow shows.
    draw_bag_strip(current_unit, -1);
}

void scroll_right(i32 hit_code) {
    if (panel_mode == panel_exchange) {
        const i32 row = exchange_row_of(hit_code);
        if (row >= 0 && list_has_more(exchange_lists[row], exchange_row_window, exchange_scroll[row]))
            ++exchange_scroll[row];
        return;
    }
    if (bag_has_more(current_unit)) ++bag_scroll;
    draw_bag_strip(current_unit, 1);
}

void toggle_bag_strip() {
    play_sound(button_click_sound, 0, 0, 0);
    cancel_drag(1);
    set_action_button(6, icon_bag_strip);
    if (panel_mode != panel_map) return;
    unit* first = selection[0];
    if (first == nullptr) {
        close_bag_strip();
        return;
    }
    current_unit = first;
    // A closed strip and a strip of another unit both count as opening; an opened strip starts at
    // the first entry with nothing on the mixing place.
    const bool opening = bag_strip_unit != unit_id_of(first);
    if (opening) {
        bag_scroll = 0;
        mixing_item = 0;
        draw_bag_strip(first, 0);
    } else {
        close_bag_strip();
    }
    // The view is lifted or lowered with the strip; the pointer keeps to the
    // same place of it.
    const bool over_map = mouse_x > side_panel_width;
    // Example: opening with the pointer at y 400 moves it to 400 - bag_strip_lift, kept within 0
    // to 767. scroll_view then shifts the view, and the system cursor is moved to the new place.
    // Over the side panel the pointer stays where it is.
    if (over_map) mouse_y = std::clamp(mouse_y + (opening ? -bag_strip_lift : bag_strip_lift), 0, screen_bottom_row);
    scroll_view();
    if (over_map) plat::move_system_cursor(mouse_x, mouse_y);
}

palette16* item_icon_palette(u32 palette_offset, unit* owner, const baseobject* item) {
    if (palette_block == nullptr) return nullptr;
    palette16* own = &palette_block[palette_slot(palette_offset)];
    if (item == nullptr) return own;
    // The first matching case sets the tint: unusable for the owner, then unidentified, then magic
    // or enchanted beyond the unidentified bit. A null owner skips the usability test, and a plain
    // identified item keeps its own palette untinted.
    if (owner != nullptr && !unit_can_use(owner, item)) set_tint(24, 0, 0);
    else if (!item_is_identified(item)) set_tint(15, 15, 0);
    else if (item->magic >= 0 || (item->enchant_levels & ~enchant_unidentified) != 0) set_tint(0, 12, 0);
    else return own;
    // An index outside the ring starts over at slot 0 instead of writing past the ring.
    if (icon_palette_next < 0 || icon_palette_next >= icon_palette_ring_size) icon_palette_next = 0;
    palette16* copy = &icon_palette_ring[icon_palette_next];
    std::memcpy(copy, retint_palette(palette_offset), sizeof(palette16));
    icon_palette_next = (icon_palette_next + 1) % icon_palette_ring_size;
    return copy;
}

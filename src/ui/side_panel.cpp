/*
 * Queues the side panel's pictures rather than painting them. draw_side_panel queues the screen
 * frame, then the action bar, then one portrait per member of the hero's group. The bar's seven
 * image numbers live in action_bar: set_action_button marks one pressed and raises a flag in
 * ui_pressed_flags, and rebuild_action_bar clears that flag and refills the bar from the unit it
 * stands for. A wounded portrait takes its tint from its slot's palette copy in portrait_palettes,
 * rewritten each time it is queued. restore_bag_strip brings back the saved bag strip once a panel
 * closes.
 */
#include "ui/side_panel.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "gfx/tint.h"
#include "items/item_types.h"
#include "items/items.h"
#include "ui/bag_strip.h"
#include "ui/interface_queue.h"
#include "ui/panels.h"
#include "ui/screen_rects.h"
#include "ui/selection.h"
#include "units/units.h"

// Each byte is an interface image number that may carry the 0x80 pressed bit; draw_action_bar
// strips the bit off before it queues the image.
u8 action_bar[action_bar_slots];
// set_action_button sets pressed_action_button here and rebuild_action_bar clears it again.
u32 ui_pressed_flags = 0;
// Indexed by member slot, not by group order; queue_portrait overwrites a slot's entry whenever
// that member is queued with missing health.
palette16 portrait_palettes[portrait_slots];

namespace {

constexpr i32 selection_frame_image = 173;
constexpr i32 portrait_background_image = 272;
constexpr i32 first_portrait_image = 274;
constexpr i32 portrait_height = 62;
constexpr i32 panel_clip_right = 140;
constexpr i32 panel_clip_bottom = 767;
constexpr i32 pressed_lift = 2;

// Where draw_side_panel places the frame picture and where its clip starts.
constexpr i32 side_panel_frame_x = 0, side_panel_frame_y = 0;
constexpr i32 side_panel_clip_x0 = 0, side_panel_clip_y0 = 0;
constexpr i32 side_panel_clip_x1 = 1018, side_panel_clip_y1 = 768;

// The rows of a 62-row portrait that stand for missing health, from the bottom.
i32 missing_health_rows(i32 health) {
    // Multiplying before dividing keeps the precision: health at half of health_full gives 31 rows
    // and full health gives 0; the clamp keeps health above full at 0 rows and negative health at
    // 62.
    return std::clamp((health_full - health) * portrait_height / health_full, 0, portrait_height);
}

// The portrait over its background; the missing health's rows again through a
// red copy of the portrait's palette (purple while the member is poisoned).
void queue_portrait(const unit* member, i32 slot, i32 x, i32 y) {
    const i32 portrait = first_portrait_image + member->portrait;
    const palette16* own = interface_palette(portrait);
    const i32 missing = missing_health_rows(member->health);
    // First screen row of the wounded band; full health puts it at y + 62, the portrait's bottom.
    const i32 wound_top = y + portrait_height - missing;
    // The background goes first so the portrait lies over it; this pass uses the portrait's own
    // palette from the top.
    overlay_interface_image(portrait_background_image, own, x, y, x, y, panel_clip_right, panel_clip_bottom);
    const palette16* wounded = nullptr;
    // At full health, or with no palette block, only the untinted passes are queued.
    if (missing != 0 && palette_block != nullptr) {
        set_tint(50, -30, member->poison_level != 0 ? 50 : -30);
        // retint_palette applies the tint just set to the portrait's palette, found through
        // image_table; the result is copied into this slot's own buffer.
        std::memcpy(&portrait_palettes[slot], retint_palette(image_table[portrait].palette_offset), sizeof(palette16));
        wounded = &portrait_palettes[slot];
        overlay_interface_image(portrait_background_image, wounded, x, y, x, wound_top, panel_clip_right,
                                panel_clip_bottom);
    }
    // The untinted portrait is clipped to end where the wounded band begins.
    overlay_interface_image(portrait, own, x, y, x, y, panel_clip_right, wound_top);
    if (wounded != nullptr)
        overlay_interface_image(portrait, wounded, x, y, x, wound_top, panel_clip_right, panel_clip_bottom);
}

// The weapon-choice button shows the weapon the unit fights with.
u8 weapon_choice_icon(const unit* u) {
    if (u == nullptr) return icon_no_weapon;
    if (u->weapon_choice != 1) {
        const baseobject* weapon = item_at(u->equipment[slot_main_hand]);
        if (weapon == nullptr) return icon_no_weapon;
        const item_type& kind = item_type_row(weapon->type);
        // A main-hand item whose type has no weapon form counts as no weapon.
        if (kind.form == form_none) return icon_no_weapon;
        if (kind.ground_sprite == family_sword) return icon_sword;
        if (kind.ground_sprite == family_axe) return icon_axe;
        // Any weapon family other than sword or axe shows the club.
        return icon_club;
    }
    const baseobject* weapon = item_at(u->equipment[slot_ranged]);
    if (weapon == nullptr) return icon_no_weapon;
    // Every ranged item that is not a crossbow shows the bow.
    return item_type_row(weapon->type).form == form_crossbow ? icon_crossbow : icon_bow;
}

}  // namespace

void draw_side_panel() {
    queue_screen_frame(side_panel_frame_x, side_panel_frame_y, side_panel_clip_x0, side_panel_clip_y0,
                       side_panel_clip_x1, side_panel_clip_y1);
    draw_action_bar();
    // Every member is passed on; draw_member_portrait drops those without a panel slot.
    const i32 members = group_member_count(player_group);
    for (i32 k = 0; k < members; ++k) draw_member_portrait(group_member(player_group, k));
}

void draw_member_portrait(unit* member) {
    // Nothing is queued while a full picture is shown.
    if (picture_shown || member == nullptr) return;
    // Only seven members have a place on the panel.
    const i32 slot = member_slot(member);
    if (slot < 0 || slot >= portrait_slots) return;
    // The screen_rects row gives the slot's place: the portrait sits 2 pixels right of its corner
    // and 1 up, the frame 1 right and 2 up.
    const screen_rect& place = screen_rects[first_portrait_row + slot];
    // Creatures get no portrait, yet a selected creature still gets its frame.
    if (!unit_is_creature(member)) queue_portrait(member, slot, place.x1 + 2, place.y1 - 1);
    if (is_selected(member) && palette_block != nullptr)
        overlay_interface_image(selection_frame_image, &palette_block[0], place.x1 + 1, place.y1 - 2, place.x1 + 1,
                                place.y1 - 2, panel_clip_right, panel_clip_bottom);
}

void draw_action_bar() {
    // Clears the bar's band (below the map area, up to x 140) by queuing the screen frame over it
    // before the buttons.
    queue_screen_frame(0, 0, 0, map_area_bottom, panel_clip_right, panel_clip_bottom);
    for (i32 slot = 0; slot < action_bar_slots; ++slot) {
        const u8 button = action_bar[slot];
        const screen_rect& place = screen_rects[first_action_button_row + slot];
        // A pressed button is queued 2 pixels higher, with the pressed bit masked off its image
        // number.
        const i32 lift = (button & action_button_pressed) ? pressed_lift : 0;
        overlay_interface_image(button & ~action_button_pressed, place.x1, place.y1 - lift, 0, 0, panel_clip_right,
                                panel_clip_bottom);
    }
}

void set_action_button(i32 slot, u8 icon) {
    // A slot outside 0-6 is ignored.
    if (slot < 0 || slot >= action_bar_slots) return;
    action_bar[slot] = icon | action_button_pressed;
    ui_pressed_flags |= pressed_action_button;
    draw_action_bar();
}

void rebuild_action_bar() {
    // The bytes written below carry no pressed bit, so the flag is dropped with them.
    ui_pressed_flags &= ~pressed_action_button;
    const bool sheet_or_exchange = panel_mode == panel_character || panel_mode == panel_exchange;
    // With an empty selection u is null: the bar then shows no weapon and sheathed weapons.
    const unit* u = sheet_or_exchange ? current_unit : selection[0];
    const bool drawn = u != nullptr && (u->flags & unit_flag_weapons_drawn) != 0;
    const u8 buttons[action_bar_slots] = {
        weapon_choice_icon(u), drawn ? icon_weapons_drawn : icon_weapons_sheathed,
        icon_world_map,        icon_character,
        icon_pause,            icon_journal,
        icon_bag_strip,
    };
    std::copy(std::begin(buttons), std::end(buttons), action_bar);
    draw_action_bar();
}

void restore_bag_strip() {
    // Only the location view and the character sheet show a strip; elsewhere the shown one is
    // hidden but the saved id is kept.
    if (panel_mode != panel_map && panel_mode != panel_character) {
        bag_strip_unit = 0;
        return;
    }
    bag_strip_unit = bag_strip_saved;
    if (bag_strip_saved == 0) return;
    // A strip is only brought back for a member that is still with the group.
    unit* owner = unit_by_id(bag_strip_saved);
    // A saved owner that has left the group or been removed clears both ids, so later calls stop
    // trying it.
    if (!is_live_member(owner)) {
        bag_strip_unit = bag_strip_saved = 0;
        return;
    }
    // The owner becomes the current unit so the strip and the current unit agree.
    current_unit = owner;
    draw_bag_strip(owner, 0);
}

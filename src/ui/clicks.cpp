#include "ui/clicks.h"

#include "data/game_state.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "items/item_effects.h"
#include "items/item_types.h"
#include "items/items.h"
#include "script/conversation.h"
#include "script/script_data.h"
#include "script/script_ops.h"
#include "ui/bag_strip.h"
#include "ui/click_parts.h"
#include "ui/game_screen.h"
#include "ui/hit_test.h"
#include "ui/info_panel.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "ui/side_panel.h"
#include "ui/toggles.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/world_map.h"

namespace {

i32 hit_code() { return static_cast<i32>(hover_code); }

// The bag entry under the pointer on the bag strip: taken from the pointer,
// not from the hit code (which follows a held icon's centre); -1 off the bag.
i32 strip_bag_entry() {
    const i32 entry = bag_scroll + (mouse_x - bag_strip_first_slot_x) / bag_strip_slot_pitch;
    return entry >= 0 && entry < bag_size ? entry : -1;
}

// An item held from a member's portrait: given to another member, used by
// the current unit itself. Items of the other side of a trade, and any item
// for a fallen member, go back.
void drop_on_member(unit* member) {
    const bool from_partner = (held_source == source_partner_goods || held_source == source_partner_offer) &&
                              held_owner != nullptr;
    if (from_partner || (member->kind & kind_removed) != 0) cancel_drag(1);
    else if (member != current_unit) give_held_item(member, -1);
    else inventory_use_item(member);
}

void portrait_click() {
    unit* member = player_group_member(hit_index_of(hit_code()));
    if (member == nullptr) return;
    // The shovel's place targeting holds no item: a portrait only ends it.
    if (cursor_mode == cursor_place_target) {
        cursor_mode = cursor_plain;
        return;
    }
    if (cursor_mode == cursor_item_held) {
        drop_on_member(member);
        return;
    }
    if (!unit_is_able(member)) return;
    if (ctrl_held && panel_mode == panel_map) {
        order_hero_talk(member);
        return;
    }
    if (panel_mode == panel_exchange || panel_mode == panel_character) {
        select_unit(member, 0, 1);
    } else if (!shift_held) {
        select_unit(member, 0, 1);
    } else if (is_selected(member)) {
        deselect_unit(member);
    } else {
        select_unit(member, 1, 0);
    }
    set_current_unit(member, 1);
}

// A slot of an exchange row takes the held item when the row accepts it; a
// bag-strip slot gives it to the strip's unit at that entry.
void slot_click() {
    if (panel_mode == panel_exchange) {
        if (cursor_mode == cursor_item_held) exchange_drop_held_item(hit_row_of(hit_code()));
        return;
    }
    if (cursor_mode == cursor_place_target) {
        cursor_mode = cursor_plain;
        return;
    }
    const i32 entry = strip_bag_entry();
    unit* owner = unit_by_id(bag_strip_unit);
    if (cursor_mode != cursor_item_held || entry < 0 || owner == nullptr) return;
    give_held_item(owner, entry);
}

void enter_location_click() {
    if (current_location == -1 && !picture_shown) arrive_at_location(hovered_location);
}

void answer_click() {
    const i32 k = hit_index_of(hit_code());
    if (hero->health > 0 && k >= 1 && k <= answer_count && k <= answer_slot_limit) choose_answer(k);
}

void exchange_leave_click() {
    if (cursor_mode != cursor_plain) {
        cancel_drag(0);
        return;
    }
    if (!exchange_commit(0)) return;
    ui_pressed_flags = 0;
    panel_mode = panel_map;
    restore_bag_strip();
}

// After a deal every member's load has changed: its speed follows, and the
// trade opens again with what each side now holds.
void exchange_deal_click() {
    if (cursor_mode != cursor_plain) {
        cancel_drag(0);
        return;
    }
    if (!exchange_commit(1)) return;
    const i32 n = group_member_count(player_group);
    for (i32 k = 0; k < n; ++k) {
        unit* u = group_member(player_group, k);
        u->speed_bonus = static_cast<i8>(unit_speed_bonus(u));
    }
    // The deal is written back: the trade opens anew from what each side holds.
    panel_mode = panel_map;
    act_open_trade(1);
}

void journal_scroll_click() {
    const i32 before = journal_scroll;
    if (hit_index_of(hit_code()) == 0) {
        if (journal_scroll > 0) --journal_scroll;
    } else if (journal_scroll < journal_count - 1) {
        ++journal_scroll;
    }
    if (journal_scroll != before) panel_mode = panel_journal;
}

void action_bar_click(i32 kind) {
    switch (kind) {
    case hit_weapon_choice: selection_set_weapon_choice(-1); return;
    case hit_weapons: selection_toggle_weapons(); return;
    case hit_world_map: toggle_world_map(); return;
    case hit_character: toggle_character_screen(); return;
    case hit_pause: toggle_pause(); return;
    case hit_journal: VELT_info(); return;
    case hit_bag_strip: toggle_bag_strip(); return;
    default: return;
    }
}

// Right click on a bag-strip slot: weapons, armour, necklaces and ammunition
// are put on at once; potions are drunk, special items used. The laid item of
// the mixing place is not shown in the strip, so its entry reads as empty.
void use_from_bag_strip() {
    const i32 entry = strip_bag_entry();
    unit* u = current_unit;
    if (entry < 0 || u == nullptr || u->bag[entry] == mixing_item) return;
    baseobject* item = item_at(u->bag[entry]);
    if (item == nullptr) return;
    switch (item->category) {
    case category_melee:
    case category_ranged:
    case category_body_armour:
    case category_helmet:
    case category_shield:
    case category_necklace:
    case category_ammunition:
        inventory_lift_item(u, source_bag, item_index(item));
        if (cursor_mode == cursor_item_held) inventory_equip_held_item(hit_doll_left);
        return;
    case category_potion: use_potion(u, nullptr, item); return;
    case category_special: use_special_item(u, nullptr, item); return;
    default: return;
    }
}

}  // namespace

void do_click() {
    if (hero == nullptr || !unit_is_able(hero)) return;
    const i32 kind = hit_kind_of(hit_code());
    if (kind >= hit_weapon_choice && kind <= hit_bag_strip) {
        action_bar_click(kind);
        return;
    }
    if (kind >= hit_first_attribute && kind <= hit_balance) {
        character_sheet_click(kind);
        return;
    }
    switch (kind) {
    case hit_view:
        if (panel_mode == panel_map) map_click();
        return;
    case hit_portrait: portrait_click(); return;
    case hit_doll_right:
    case hit_doll_left:
        if (cursor_mode == cursor_item_held) inventory_equip_held_item(kind);
        return;
    case hit_mixing_place: mixing_place_click(); return;
    case hit_left_arrow: scroll_left(hit_code()); return;
    case hit_right_arrow: scroll_right(hit_code()); return;
    case hit_enter_location: enter_location_click(); return;
    case hit_slot: slot_click(); return;
    case hit_travel_target: order_travel(mouse_x, mouse_y); return;
    case hit_answer: answer_click(); return;
    case hit_exchange_leave: exchange_leave_click(); return;
    case hit_exchange_deal: exchange_deal_click(); return;
    case hit_journal_scroll: journal_scroll_click(); return;
    default: return;
    }
}

void do_right_click() {
    if (cursor_mode == cursor_place_target) {
        cursor_mode = cursor_plain;
        return;
    }
    if (cursor_mode != cursor_plain) {
        cancel_drag(1);
        return;
    }
    const i32 kind = hit_kind_of(hit_code());
    if (kind == hit_view && hero != nullptr) {
        select_unit(hero, 0, 0);
        set_current_unit(hero, 1);
    } else if (kind == hit_slot && panel_mode != panel_exchange) {
        use_from_bag_strip();
    }
}

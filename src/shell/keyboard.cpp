/*
 * Turns one pressed key into a game command, but only when `current_location` is not -1. The code
 * reads the modifier flags `ctrl_held` and `shift_held`, and it changes shared interface state:
 * `selection`, `panel_mode`, the bag-strip and exchange scrolls, and the saved settings. The
 * digits and letters 0, 9, L and O are always passed to `ctrl_shift_command`. That function drops
 * them unless both modifiers are held. The other keys call the same functions that the interface's
 * buttons use.
 */
#include "shell/keyboard.h"

#include <algorithm>
#include <climits>

#include "data/settings.h"
#include "items/exchange.h"
#include "items/held_item.h"
#include "platform/platform.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/side_panel.h"
#include "ui/toggles.h"
#include "units/units.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

// Letters and digits are their own virtual-key codes.
constexpr u32 key_of(char c) { return static_cast<u32>(c); }

// Ctrl+Shift+0 adds this amount. The sum is formed in 64 bits and capped at INT32_MAX. For
// example, 2,147,400,000 plus 100,000 gives 2,147,483,647 rather than wrapping to a negative
// value.
constexpr i32 money_gift = 100000;
// Ctrl+Shift+9 adds this amount, capped at UINT16_MAX. For example, 65,000 plus 1,000 gives 65,535
// rather than wrapping to 464.
constexpr i32 free_points_gift = 1000;

bool ctrl_and_shift() { return ctrl_held && shift_held; }

// Any nonzero value becomes 0, and 0 becomes 1. The setting is written out at once, so R, T and
// plain S last beyond the session.
void toggle_setting(i32& setting) {
    setting = !setting;
    save_settings();
}

// ---------------------------------------------------------------- the party

// The member after the only selected one, skipping the removed; the hero
// after the last member, and with none or several selected.
unit* next_member_after_selection() {
    // Exactly one unit is selected when entry 0 is filled and entry 1 is empty.
    const bool only_one = selection[0] != nullptr && selection[1] == nullptr;
    if (!only_one) return hero;
    // A negative slot means the selected unit was not found among the members, so the cycle starts
    // again at the hero.
    const i32 slot = member_slot(selection[0]);
    if (slot < 0) return hero;
    const i32 count = group_member_count(player_group);
    // With 4 members, member 1 selected and member 2 removed, this returns member 3. If member 3
    // was the one selected, the loop finds nothing and the hero is returned.
    for (i32 k = slot + 1; k < count; ++k) {
        unit* u = group_member(player_group, k);
        if ((u->kind & kind_removed) == 0) return u;
    }
    return hero;
}

void select_next_member() {
    // Tab does nothing while the dialogue, journal or world-map panel is open.
    if (panel_mode == panel_dialogue || panel_mode == panel_journal || panel_mode == panel_world_map) return;
    cancel_drag(0);
    unit* next = next_member_after_selection();
    if (next == nullptr) return;
    // A bag strip that was saved as open moves to the new member. A value of 0 stays 0.
    if (bag_strip_saved != 0) bag_strip_saved = unit_id_of(next);
    select_unit(next, 0, 1);
    set_current_unit(next, 1);
}

// Every able member, in group order; the selection holds seven at most.
void select_whole_party() {
    // Every entry is cleared first, so units from the old selection beyond the new count do not
    // stay selected.
    std::fill(selection, selection + selection_size, nullptr);
    const i32 count = group_member_count(player_group);
    i32 n = 0;
    for (i32 k = 0; k < count && n < selection_size; ++k) {
        unit* u = group_member(player_group, k);
        if (unit_is_able(u)) selection[n++] = u;
    }
    draw_side_panel();
}

// ---------------------------------------------------------------- the bag strip and the exchange rows

bool strip_or_rows_shown() { return panel_mode == panel_exchange || bag_strip_unit != 0; }

// The exchange rows take precedence over the bag strip when both are shown.
void scroll_to_first() {
    if (panel_mode == panel_exchange) {
        exchange_scroll[list_bag] = 0;
    } else if (bag_strip_unit != 0) {
        bag_scroll = 0;
        draw_bag_strip(current_unit, 0);
    }
}

void scroll_to_last() {
    if (panel_mode == panel_exchange) {
        // The scroll is raised one row at a time while `list_has_more` reports rows below the
        // window, so it stops at the last full window.
        i16& scroll = exchange_scroll[list_bag];
        while (list_has_more(exchange_lists[list_bag], exchange_row_window, scroll)) ++scroll;
    } else if (bag_strip_unit != 0 && current_unit != nullptr) {
        // The bag is copied into a `u16` array, which is the form `list_has_more` is given here.
        u16 bag[bag_size];
        for (i32 k = 0; k < bag_size; ++k) bag[k] = current_unit->bag[k];
        // Counting starts from 0, so the result does not depend on where the strip was scrolled
        // before.
        bag_scroll = 0;
        while (list_has_more(bag, bag_strip_slots, bag_scroll)) ++bag_scroll;
        draw_bag_strip(current_unit, 0);
    }
}

// ---------------------------------------------------------------- Ctrl+Shift

void give_hero_money() {
    hero->money = static_cast<i32>(std::min<i64>(static_cast<i64>(hero->money) + money_gift, INT32_MAX));
}

void give_hero_free_points() {
    hero->free_points = static_cast<u16>(std::min<i32>(hero->free_points + free_points_gift, UINT16_MAX));
}

void reveal_whole_world() {
    std::fill(visited_locations, visited_locations + location_count, u8{1});
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0; col < world_cols; ++col) {
            u8& flags = world_cell(row, col)[cell_flags];
            // Each cell is marked explored and seen, and its hidden-icon bit is cleared. All other
            // flag bits keep their values.
            flags = static_cast<u8>((flags | world_explored | world_seen) & ~world_icon_hidden);
        }
}

// Keys that act only with Ctrl and Shift held together.
void ctrl_shift_command(u32 key) {
    // Without both modifiers held, the keys 0, 9, L and O do nothing.
    if (!ctrl_and_shift()) return;
    switch (key) {
    case key_of('0'): give_hero_money(); break;
    case key_of('9'): give_hero_free_points(); break;
    case key_of('L'): debug_mode = !debug_mode; break;
    case key_of('O'): reveal_whole_world(); break;
    default: break;
    }
}

void s_key() {
    // Ctrl+S (with or without Shift) toggles `follow_hero` without saving it. Plain S toggles the
    // markers and saves them. Shift+S alone does nothing.
    if (ctrl_held) follow_hero = !follow_hero;
    else if (!shift_held) toggle_setting(selection_markers);
}

void arrow_key(u32 key) {
    // The arrow keys act only while the exchange rows or the bag strip are on screen.
    if (!strip_or_rows_shown()) return;
    switch (key) {
    case plat::VK_LEFT: scroll_left(0); break;
    case plat::VK_RIGHT: scroll_right(0); break;
    case plat::VK_UP: scroll_to_first(); break;
    case plat::VK_DOWN: scroll_to_last(); break;
    default: break;
    }
}

}  // namespace

void keyboard_command(u32 key) {
    // Every key is ignored while `current_location` is -1.
    if (current_location == -1) return;
    switch (key) {
    case plat::VK_TAB: select_next_member(); break;
    case plat::VK_SPACE: selection_toggle_weapons(); break;
    case plat::VK_LEFT:
    case plat::VK_UP:
    case plat::VK_RIGHT:
    case plat::VK_DOWN: arrow_key(key); break;
    case key_of('0'):
    case key_of('9'):
    case key_of('L'):
    case key_of('O'): ctrl_shift_command(key); break;
    case key_of('1'): selection_set_weapon_choice(0); break;
    case key_of('2'): selection_set_weapon_choice(1); break;
    case key_of('A'):
        // Shift+A selects the whole party. Plain A sends the party to attack.
        if (shift_held) select_whole_party();
        else party_attack_nearest_group();
        break;
    case key_of('F'): party_cease_fight(); break;
    case key_of('I'): toggle_character_screen(); break;
    case key_of('M'): toggle_world_map(); break;
    case key_of('P'): toggle_pause(); break;
    case key_of('Q'): VELT_info(); break;
    case key_of('R'): toggle_setting(auto_run); break;
    case key_of('S'): s_key(); break;
    case key_of('T'): toggle_setting(panel_backdrop); break;
    case plat::VK_OEM_3: toggle_bag_strip(); break;
    default: break;
    }
}

#include "ui/selection.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "script/interpreter.h"
#include "sound/sound_output.h"
#include "sound/voices.h"
#include "ui/bag_strip.h"
#include "ui/game_screen.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "ui/side_panel.h"
#include "units/animation.h"
#include "units/movement.h"
#include "units/thinking.h"
#include "units/unit_update.h"
#include "units/units.h"
#include "world/cell_map.h"

unit* selection[selection_size];

namespace {

constexpr u8 mode_fall_back = mode_follow_leader | mode_replan;  // idle, following the leader

i32 selected_count() {
    i32 n = 0;
    while (n < selection_size && selection[n] != nullptr) ++n;
    return n;
}

void play_click() { play_sound(button_click_sound, 0, 0, 0); }

bool weapons_drawn(const unit* u) { return (u->flags & unit_flag_weapons_drawn) != 0; }

// Stores the unit's new action and lets its animation follow: a walk or a run
// keeps its step and only has its frame refreshed; anything else starts anew.
void refresh_stance(unit* u, i32 action) {
    u->action = static_cast<i8>(action);
    if (is_movement_action(action)) unit_anim_refresh(u);
    else unit_set_action(u, action);
}

// A human takes the action's form in its new stance. A creature has one set of
// actions (0-5) whatever its weapons flag says, so it keeps the one it plays.
void take_stance_action(unit* u, i32 human_action) {
    if (!unit_is_creature(u)) refresh_stance(u, human_action);
}

void draw_weapons(unit* u) {
    u->flags |= unit_flag_weapons_drawn;
    take_stance_action(u, drawn_action(u->action));
}

// Putting the weapons away also ends an attack the unit was making.
void sheathe_weapons(unit* u) {
    u->flags &= static_cast<u8>(~unit_flag_weapons_drawn);
    if ((u->mode & mode_low_nibble) == unit_mode_attack) {
        u->target = 0;
        u->mode &= mode_stop_keep;
        u->path[0] = path_end;
        take_stance_action(u, action_stand_sheathed);
        return;
    }
    take_stance_action(u, sheathed_action(u->action));
}

// The pairwise exchange sort of the used entries by record: group order.
void sort_selection() {
    const i32 n = selected_count();
    for (i32 i = 0; i < n; ++i)
        for (i32 j = i + 1; j < n; ++j)
            if (unit_id_of(selection[j]) < unit_id_of(selection[i])) std::swap(selection[i], selection[j]);
}

void put_bag_into_exchange_row(const unit* u) {
    std::memcpy(exchange_lists[0], reinterpret_cast<const u8*>(u) + offsetof(unit, bag), sizeof exchange_lists[0]);
}

void take_bag_from_exchange_row(unit* u) {
    std::memcpy(reinterpret_cast<u8*>(u) + offsetof(unit, bag), exchange_lists[0], sizeof exchange_lists[0]);
}

// Which weapon a unit takes up: 0 melee, 1 ranged (only with a ranged weapon
// to shoot with), -1 the other one. Creatures keep other counters in the
// weapon-choice byte and have no choice to make.
void choose_weapon(unit* u, i32 choice) {
    if (!unit_is_able(u) || unit_is_creature(u)) return;
    const bool has_ranged = u->equipment[slot_ranged] != 0;
    if (choice == -1) choice = u->weapon_choice != 0 ? 0 : 1;
    if (choice == 0) u->weapon_choice = 0;
    else if (choice == 1 && has_ranged) u->weapon_choice = 1;
}

}  // namespace

i32 member_slot(const unit* u) {
    const i32 n = group_member_count(player_group);
    for (i32 k = 0; k < n; ++k)
        if (group_member(player_group, k) == u) return k;
    return -1;
}

bool is_live_member(const unit* u) {
    return u != nullptr && member_slot(u) >= 0 && (u->kind & kind_removed) == 0;
}

i32 is_selected(const unit* member) {
    if (member == nullptr) return 0;
    for (const unit* entry : selection)
        if (entry == member) return 1;
    return 0;
}

void select_unit(unit* member, i32 add, i32 voice) {
    if (!is_live_member(member)) return;
    if (!add) {
        if (voice) play_unit_voice(member);
        std::fill(std::begin(selection), std::end(selection), nullptr);
        selection[0] = member;
        rebuild_action_bar();
        return;
    }
    const i32 n = selected_count();
    if (is_selected(member) || n == selection_size) return;
    selection[n] = member;
    sort_selection();
    if (selection[0] == member) rebuild_action_bar();
}

void deselect_unit(unit* member) {
    if (member == nullptr) return;
    if (bag_strip_unit == unit_id_of(member)) bag_strip_unit = bag_strip_saved = 0;
    const i32 n = selected_count();
    const i32 at = static_cast<i32>(std::find(selection, selection + n, member) - selection);
    if (at == n) return;
    std::copy(selection + at + 1, selection + n, selection + at);
    selection[n - 1] = nullptr;
    if (selection[0] == nullptr) selection[0] = hero;
    // The action bar shows the first selected unit's stance.
    if (at == 0) rebuild_action_bar();
}

void selection_click_unit(unit* member) {
    if (!shift_held) select_unit(member, 0, 1);
    else if (is_selected(member)) deselect_unit(member);
    else select_unit(member, 1, 0);
    set_current_unit(member, 1);
}

void set_current_unit(unit* member, i32 redraw) {
    if (member == nullptr) return;
    // The other side of an exchange shows its goods in a row of their own;
    // its bag in the bag row as well would put its items in two places.
    if (panel_mode == panel_exchange && member == speaker) return;
    bag_scroll = 0;
    mixing_item = 0;
    draw_side_panel();
    if (member != current_unit) {
        if (bag_strip_saved != 0) bag_strip_saved = unit_id_of(member);
        if (panel_mode == panel_exchange) {
            // The edited bag goes back to its owner before the new bag is shown.
            if (current_unit != nullptr) take_bag_from_exchange_row(current_unit);
            current_unit = member;
            put_bag_into_exchange_row(member);
            exchange_scroll[0] = 0;
            rebuild_action_bar();
            return;
        }
        current_unit = member;
    }
    if (bag_strip_unit != 0) {
        bag_strip_unit = unit_id_of(current_unit);
        if (redraw) draw_bag_strip(current_unit, 0);
    }
    rebuild_action_bar();
}

void order_selection(i32 row, i32 col, i32 mode) {
    if (row < 0 || row >= cell_rows || col < 0 || col >= cell_cols) return;
    const i32 n = selected_count();
    for (i32 k = 0; k < n; ++k) {
        unit* u = selection[k];
        u->target = 0;
        u->flags |= unit_flag_hold_position;
        unit_move_to(u, row, col, mode);
    }
}

void selection_order_interact(i16 target, u8 row, u8 col) {
    unit* first = selection[0];
    if (first == nullptr || col >= cell_cols) return;
    // The target names a body (a unit id) or a pile of the location.
    if (target > 0 && unit_by_id(target) == nullptr) return;
    if (target < 0 && -target > location_pile_capacity) return;
    first->target = target;
    first->dest_row = row;
    first->dest_col = col;
    first->mode = order_go;
}

void selection_set_weapon_choice(i32 choice) {
    play_click();
    cancel_drag(1);
    const i32 n = shift_held ? selected_count() : std::min(1, selected_count());
    for (i32 k = 0; k < n; ++k) choose_weapon(selection[k], choice);
    if (panel_mode == panel_character) draw_bag_strip(current_unit, 0);
    else if (bag_strip_unit != 0) draw_bag_strip(unit_by_id(bag_strip_unit), 0);
    set_action_button(0, action_bar[0]);
}

namespace {

// Every able selected unit takes the stance; putting the weapons away also
// ends the group's fight. The action bar shows the first one's stance.
void set_selection_stance(bool draw) {
    const i32 n = selected_count();
    if (n == 0) return;
    if (!draw) player_group->alarm = 0;
    for (i32 k = 0; k < n; ++k) {
        unit* u = selection[k];
        if (!unit_is_able(u) || weapons_drawn(u) == draw) continue;
        if (draw) draw_weapons(u);
        else sheathe_weapons(u);
    }
    set_action_button(1, weapons_drawn(selection[0]) ? icon_weapons_drawn : icon_weapons_sheathed);
}

}  // namespace

void selection_toggle_weapons() {
    play_click();
    cancel_drag(1);
    if (selected_count() == 0) return;
    set_selection_stance(!weapons_drawn(selection[0]));
}

void selection_sheathe_weapons() { set_selection_stance(false); }

void party_attack_nearest_group() {
    play_click();
    cancel_drag(1);
    set_action_button(1, icon_weapons_drawn);
    const group* enemy = ai_find_nearest_enemy_group(player_group);
    if (enemy == nullptr) return;
    player_group->enemy_group = static_cast<i16>(enemy - groups);
    player_group->alarm = 1;
    const i32 n = group_member_count(player_group);
    for (i32 k = 0; k < n; ++k) {
        unit* u = group_member(player_group, k);
        if (!unit_is_able(u)) continue;
        u->target = 0;
        u->mode = order_attack;
        u->path[1] = path_end;  // plans anew after the step in progress
        u->flags &= static_cast<u8>(~unit_flag_hold_position);
        if (!weapons_drawn(u)) draw_weapons(u);
    }
}

void party_cease_fight() {
    cancel_drag(1);
    player_group->alarm = 0;
    const i32 n = group_member_count(player_group);
    for (i32 k = 1; k < n; ++k) {
        unit* u = group_member(player_group, k);
        if (!unit_is_able(u)) continue;
        u->mode = mode_fall_back;
        u->path[1] = path_end;
        u->flags &= static_cast<u8>(~unit_flag_hold_position);
        // A unit in the middle of a blow has no sheathed form and keeps its
        // weapons drawn.
        const i32 sheathed = sheathed_action(u->action);
        if (weapons_drawn(u) && sheathed != u->action) {
            u->flags &= static_cast<u8>(~unit_flag_weapons_drawn);
            take_stance_action(u, sheathed);
        }
    }
}

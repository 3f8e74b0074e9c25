#include "units/movement.h"

#include <cstring>

#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/random.h"
#include "data/settings.h"
#include "items/item_types.h"
#include "items/items.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/thinking.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/path_search.h"

namespace {

constexpr u8 mode_high_bits = 0xF0;
constexpr u8 face_to_face = 1;

i32 mode_of(const unit* u) { return u->mode & mode_low_nibble; }

bool is_run(i32 action) { return action == action_run || action == action_run_sheathed; }

bool weapons_drawn(const unit* u) { return (u->flags & unit_flag_weapons_drawn) != 0; }

bool not_overloaded(unit* u) { return unit_carried_weight(u, 1) <= unit_carry_capacity(u); }

const item_type* equipped_type(const unit* u, i32 slot) {
    const baseobject* item = item_at(u->equipment[slot]);
    return item ? &item_type_row(item->type) : nullptr;
}

// The walk or run by the running and weapons-drawn flags; creatures only walk.
i32 walking_action(const unit* u) {
    if (unit_is_creature(u)) return action_walk;
    const bool drawn = weapons_drawn(u);
    if (u->flags & unit_flag_running) return drawn ? action_run : action_run_sheathed;
    return drawn ? action_walk : action_walk_sheathed;
}

// The walk an order starts: with the auto-run option the hero's group runs
// whenever its load allows.
i32 order_walking_action(unit* u) {
    if (!unit_is_creature(u) && !(u->flags & unit_flag_running) && auto_run && unit_in_player_group(u) &&
        not_overloaded(u))
        u->flags |= unit_flag_running;
    return walking_action(u);
}

// Weapons out, and the melee (0) or ranged (1) weapon chosen; the action bar
// shows the choice of the first selected unit.
void draw_weapon(unit* u, i8 choice) {
    u->flags |= unit_flag_weapons_drawn;
    if (u->weapon_choice == choice) return;
    u->weapon_choice = choice;
    post_stance_changed(u);
}

// The path search runs with the unit's own mark taken off its cell, so that
// the cell it stands on does not block it.
i32 search_from_own_cell(unit* u) {
    const i32 id = unit_id_of(u);
    const i32 released = cell_release_occupant(u->row, u->col, id);
    const u8 letter = u->kind;
    const i32 steps = (letter == 'I' || letter == 'R') ? find_path_ir(u) : find_path(u);
    if (released) cell_add_occupant(u->row, u->col, id);
    return steps;
}

// A talk ends next to the one talked to: the last planned step goes.
void drop_last_step(unit* u) {
    i32 last = -1;
    while (last + 1 < unit_path_length && u->path[last + 1] != path_end) ++last;
    if (last >= 0) u->path[last] = path_end;
}

// The first step of a movement action: into the next cell when it is free;
// else a blow at the unit's own target standing there, or the order ends.
void take_first_step(unit* u) {
    i32 row = 0, col = 0;
    const step_result result = unit_enter_next_cell(u, &row, &col);
    if (result == step_entered) return;
    if (!unit_strike_blocking_target(u, result, row, col)) u->mode &= mode_high_bits;
}

i32 human_blow_action(unit* u) {
    const unit* target = unit_by_id(u->target);
    if (u->target > 0) {
        const bool balanced = (u->balance & 7) >= random_next() % 9;
        const i32 own = u->facing, theirs = target ? target->facing : -1;
        const bool facing = own >= 0 && own < 8 && theirs >= 0 && theirs < 8 &&
                            face_to_face_table[own][theirs] == face_to_face;
        if (balanced && facing) return action_parry;
    }
    const item_type* main_hand = equipped_type(u, slot_main_hand);
    if (main_hand && main_hand->form >= form_two_handed_from) return action_two_handed_blow;
    if (u->skills[skill_two_weapons] == 0) return action_blow;
    const baseobject* off_hand = item_at(u->equipment[slot_off_hand]);
    if (!off_hand || off_hand->category == category_melee) return action_double_blow;
    return action_blow;
}

}  // namespace

step_result unit_enter_next_cell(unit* u, i32* next_row, i32* next_col) {
    if (!step_dir(next_row, next_col, u->row, u->col, u->path[0])) return step_off_map;
    if (!cell_is_free(u, *next_row, *next_col)) return step_taken;
    const i32 id = unit_id_of(u);
    cell_release_occupant(u->row, u->col, id);
    cell_add_occupant(*next_row, *next_col, id);
    u->row = static_cast<u8>(*next_row);
    u->col = static_cast<u8>(*next_col);
    return step_entered;
}

i32 unit_strike_blocking_target(unit* u, step_result result, i32 row, i32 col) {
    u->path[0] = path_end;
    const i32 t = result == step_taken ? target_at_cell(u, row, col) : 0;
    if (t == 0) return 0;
    u->target = static_cast<i16>(t);
    u->dest_row = static_cast<u8>(row);
    u->dest_col = static_cast<u8>(col);
    unit_start_blow(u);
    return 1;
}

void unit_set_action(unit* u, i32 action) {
    if (!is_run(action)) u->flags &= static_cast<u8>(~unit_flag_running);
    if (!is_movement_action(u->action) || u->action != action) unit_set_animation(u, action);
    u->step_ticks = 0;
    // A creature's step always starts its cycle again.
    if (unit_is_creature(u)) unit_restart_animation(u);
    unit_sprite_to_cell(u);
    if (is_movement_action(action) && u->path[0] != path_end) take_first_step(u);
}

i32 unit_move_to(unit* u, i32 row, i32 col, i32 mode) {
    u->dest_row = static_cast<u8>(row);
    u->dest_col = static_cast<u8>(col);
    u->mode = static_cast<u8>(mode | (u->mode & mode_high_bits));
    u->path[1] = path_end;
    const i32 order = mode_of(u);
    if (game_paused && !is_movement_action(u->action) && order == unit_mode_move) {
        u->mode |= mode_replan;
        return 1;
    }
    const u8 step_in_progress = u->path[0];
    if (search_from_own_cell(u) == 0) {
        if (order == unit_mode_attack && unit_engage_adjacent(u)) return 1;
        if (!game_paused) unit_stop(u);
        return 0;
    }
    // The step in progress ends first; the new path follows it.
    const bool prefixed = step_in_progress != path_end && is_movement_action(u->action);
    if (prefixed) {
        std::memmove(u->path + 1, u->path, unit_path_length - 1);
        u->path[0] = step_in_progress;
    }
    if (order == unit_mode_attack && !unit_is_creature(u) && u->speed_bonus >= 0 && not_overloaded(u))
        u->flags |= unit_flag_running;
    if (order == unit_mode_talk) drop_last_step(u);
    const i32 action = order_walking_action(u);
    // A walk whose step in progress was kept goes on along the new path, a
    // creature's as a human's: restarted between two steps, it would take
    // that step a second time from the cell it has already entered.
    if (game_paused || prefixed) return 0;
    unit_set_action(u, action);
    return 1;
}

void unit_set_walk_animation(unit* u) { unit_set_animation(u, walking_action(u)); }

void unit_stand(unit* u) {
    if (unit_is_creature(u) && u->action == action_rise && u->frame == 0) return;
    const i32 action = u->action;
    if (is_standing_action(action) && u->frame + 1 < u->frame_count) return;
    if (unit_is_creature(u)) {
        unit_set_action(u, action_stand);
        return;
    }
    const i32 order = mode_of(u);
    const bool may_fidget = (order == unit_mode_idle || order == unit_mode_pause) &&
                            (action == action_stand || action == action_stand_sheathed);
    const bool fidget = may_fidget && random_next() % 10 == 0;
    const i32 stand = fidget ? action_fidget : action_stand;
    unit_set_action(u, weapons_drawn(u) ? stand : sheathed_action(stand));
}

void unit_stop(unit* u) {
    u->target = 0;
    u->mode &= mode_stop_keep;
    unit_stand(u);
}

void unit_die(unit* u) {
    static constexpr i8 human_dying[3] = {action_dying, action_dying_second, action_dying_third};
    i32 dying = action_dying;
    if (!unit_is_creature(u)) {
        dying = human_dying[random_next() % 3];
    } else if (u->body_type == body_type_no_body) {
        u->kind |= kind_removed;
        cell_release_occupant(u->row, u->col, unit_id_of(u));
    }
    u->health = 0;
    u->mode = 0;
    unit_set_action(u, dying);
}

void unit_start_shot(unit* u) {
    if (unit_is_creature(u)) {
        unit_set_action(u, action_attack);
        return;
    }
    draw_weapon(u, 1);
    const item_type* ranged = equipped_type(u, slot_ranged);
    unit_set_action(u, ranged && ranged->form == form_crossbow ? action_shoot_crossbow : action_shoot_bow);
}

void unit_start_blow(unit* u) {
    if (unit_is_creature(u)) {
        unit_set_action(u, action_attack);
        u->step_time = 1;
        return;
    }
    draw_weapon(u, 0);
    unit_set_action(u, human_blow_action(u));
    u->step_time = stored_step_time(1 + random_below(4 - u->speed_bonus));
}

// What an idle unit does from its group's state, and how an order is carried
// out again when it asks to be re-planned.
#include "units/thinking.h"

#include "data/game_state.h"
#include "data/random.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "sound/sound.h"
#include "sound/sound_output.h"
#include "units/movement.h"
#include "units/routines.h"
#include "units/units.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/map_object_animation.h"

namespace {

// A wandering unit pauses 10 + rand()%20 sixteen-tick units.
constexpr i32 wander_pause_min = 10;
constexpr i32 wander_pause_spread = 20;
// One talked to listens this long (sixteen-tick units).
constexpr u8 listen_time = 100;
// On the last locations a conversation opens at any distance.
constexpr i32 talk_anywhere_from_location = 97;
// The caller's voice: by its class, the variant for a partner that walks.
constexpr i32 sound_call_standing = 1200;
constexpr i32 sound_call_walking = 1202;
constexpr i32 call_sounds_per_class = 4;
// A flight goes this far, scanning a line of cells across its direction.
constexpr i32 flee_rows = 54;
constexpr i32 flee_cols = 22;

bool weapons_drawn(const unit* u) { return (u->flags & unit_flag_weapons_drawn) != 0; }

bool holds_position(const unit* u) { return (u->flags & unit_flag_hold_position) != 0; }

void put_weapons_away(unit* u) {
    u->flags &= static_cast<u8>(~unit_flag_weapons_drawn);
    unit_set_action(u, action_stand_sheathed);
}

// A human outside the player's group puts drawn weapons away when calm.
bool sheathes_when_calm(const group* band, const unit* u) {
    return !unit_is_creature(u) && band != player_group && weapons_drawn(u);
}

i32 hold_position(group* band, unit* u) {
    if (unit_engage_adjacent(u)) return 1;
    if (band->alarm) return !unit_keeps_to_melee(u) && unit_choose_shot(u) ? 1 : 0;
    if (unit_hail_hero(u)) return 1;
    if (sheathes_when_calm(band, u)) put_weapons_away(u);
    return 0;
}

i32 think_in_player_group(const group* band, unit* u) {
    if (unit_engage_adjacent(u)) return 1;
    if (band->alarm) {
        u->mode = order_attack;
        return 1;
    }
    if (unit_hail_hero(u)) return 1;
    return (u->mode & mode_follow_leader) ? unit_follow_leader(u) : 0;
}

i32 think_alarmed(const group* band, unit* u) {
    // Children and women run to a free cell of the alarm area.
    if (u->kind == 'T' || u->kind == 'U')
        return unit_goto_random_in_rect(u, band->alarm_row_min, band->alarm_col_min, band->alarm_row_max,
                                        band->alarm_col_max);
    if (weapons_drawn(u)) {
        u->mode = order_attack;
        return 1;
    }
    unit_ready_weapons(u);
    u->flags |= unit_flag_weapons_drawn;
    unit_stop(u);  // stands again in the new stance
    return 1;
}

i32 goto_home_area(const group* band, unit* u) {
    return unit_goto_random_in_rect(u, band->home_row_min, band->home_col_min, band->home_row_max, band->home_col_max);
}

// A unit without waypoints: back into its home area, and there it stands, or
// wanders and pauses when its group wanders.
i32 stay_at_home(const group* band, unit* u) {
    if (!unit_in_home_area(band, u)) return goto_home_area(band, u);
    if (!(band->sides & side_wanders)) {
        if (u->action != action_stand && u->action != action_stand_sheathed) unit_stop(u);
        return 0;
    }
    if (random_below(2) == 0) {
        u->mode = static_cast<u8>((u->mode & ~mode_low_nibble) | unit_mode_pause);
        u->wait_timer = static_cast<u8>(wander_pause_min + random_below(wander_pause_spread));
        unit_stand(u);
    } else {
        goto_home_area(band, u);
    }
    return 1;
}

i32 think_calm(const group* band, unit* u) {
    if (sheathes_when_calm(band, u)) {
        put_weapons_away(u);
        return 1;
    }
    if (unit_hail_hero(u)) return 1;
    if (u->mode & mode_follow_leader) return unit_follow_leader(u);
    if (u->waypoints[0] < 0) return stay_at_home(band, u);
    return unit_patrol_next(u);
}

// ---------------------------------------------------------------- re-planning

// An attack on a map object is a shot or nothing.
void attack_object(unit* u) {
    const i32 object = -u->target - 1;
    const bool shootable = object < map_object_count && (map_objects[object].flags & object_targetable);
    if (shootable && unit_can_shoot(u) && unit_line_of_fire(u, u->dest_row, u->dest_col, u->target) >= 1)
        unit_start_shot(u);
    else
        unit_stop(u);
}

// An attack without a target: shoot, strike at hand or look for one.
void attack_anyone(unit* u) {
    if (unit_is_creature(u)) {
        unit_choose_target(u);
        return;
    }
    if (!unit_keeps_to_melee(u) && unit_choose_shot(u)) return;
    if (unit_keeps_to_ranged(u)) {
        unit_stop(u);
        return;
    }
    if (holds_position(u)) {
        if (!unit_engage_adjacent(u)) unit_stop(u);
        return;
    }
    unit_choose_target(u);
}

void attack_target(unit* u) {
    const unit* target = unit_by_id(u->target);
    if (!target || !unit_is_able(target)) {
        unit_stop(u);
        return;
    }
    if (unit_is_creature(u)) {
        unit_choose_target(u);
        return;
    }
    if (!unit_keeps_to_melee(u) && unit_can_shoot(u)) {
        u->dest_row = target->row;
        u->dest_col = target->col;
        if (unit_line_of_fire(u, target->row, target->col, u->target) > 0) {
            unit_start_shot(u);
            return;
        }
    }
    if (!unit_keeps_to_ranged(u) && !holds_position(u)) unit_move_to(u, target->row, target->col, unit_mode_attack);
    else unit_stop(u);
}

// The one talked to stops and listens.
void make_listen(unit* partner) {
    partner->mode = unit_mode_listen;
    partner->wait_timer = listen_time;
    if (!unit_is_creature(partner)) partner->flags &= static_cast<u8>(~unit_flag_weapons_drawn);
    unit_stand(partner);
}

// The caller's voice, unless the last call still sounds.
void call_out(const unit* caller, bool partner_walked) {
    if (voice_handle > 0 && sound_is_playing(voice_handle)) return;
    const i32 first = partner_walked ? sound_call_walking : sound_call_standing;
    voice_handle = play_sound(first + call_sounds_per_class * caller->body_type + random_below(2), 0, 0, 0);
}

void talk(unit* u) {
    unit* partner = unit_by_id(u->target);
    if (!partner) {
        unit_stop(u);
        return;
    }
    const bool walked = is_movement_action(partner->action);
    if (unit_is_able(partner)) make_listen(partner);
    const bool near = unit_near_cell(u, partner->row, partner->col, talk_rows, talk_cols);
    if (current_location < talk_anywhere_from_location && !near) {
        if (partner != u && unit_is_able(partner)) call_out(u, walked);
        unit_move_to(u, partner->row, partner->col, unit_mode_talk);
        return;
    }
    if (begin_conversation(partner, partner->person_id)) panel_mode = panel_dialogue;
    unit_stop(u);
}

void go(unit* u) {
    if (u->row == u->dest_row && u->col == u->dest_col) {
        u->path[0] = path_end;
        unit_path_step(u);
        return;
    }
    unit_move_to(u, u->dest_row, u->dest_col, unit_mode_go);
}

// The first free cell of a line far off on a random side.
void flee(unit* u) {
    const i32 side = random_below(4);
    const bool across_rows = side < 2;
    const i32 far_row = u->row + (side == 0 ? -flee_rows : flee_rows);
    const i32 far_col = u->col + (side == 2 ? -flee_cols : flee_cols);
    const i32 first = across_rows ? u->col - flee_cols / 2 : u->row - flee_rows / 2;
    const i32 length = across_rows ? flee_cols : flee_rows;
    for (i32 k = 0; k < length; ++k) {
        const i32 row = across_rows ? far_row : first + k;
        const i32 col = across_rows ? first + k : far_col;
        if (!cell_is_free(u, row, col)) continue;
        unit_move_to(u, row, col, unit_mode_flee);
        return;
    }
    unit_stop(u);
}

}  // namespace

i32 unit_idle_think(group* band, unit* u) {
    if (!unit_is_able(u)) return 0;
    if (holds_position(u)) return hold_position(band, u);
    if (band == player_group) return think_in_player_group(band, u);
    return band->alarm ? think_alarmed(band, u) : think_calm(band, u);
}

void unit_replan(unit* u) {
    u->mode &= static_cast<u8>(~mode_replan);
    switch (unit_order(u)) {
    case unit_mode_attack:
        if (u->target < 0) attack_object(u);
        else if (u->target == 0) attack_anyone(u);
        else attack_target(u);
        break;
    case unit_mode_talk: talk(u); break;
    case unit_mode_go: go(u); break;
    case unit_mode_flee: flee(u); break;
    default: unit_move_to(u, u->dest_row, u->dest_col, unit_order(u)); break;
    }
}

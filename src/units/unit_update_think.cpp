// What an able unit does before its action's tick: idle thinking, carrying
// out an order again, and the timers of pausing, sparring, practising and
// listening.
#include "data/game_clock.h"
#include "data/game_state.h"
#include "data/random.h"
#include "script/interpreter.h"
#include "units/alarm.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/movement.h"
#include "units/routines.h"
#include "units/thinking.h"
#include "units/unit_update_actions.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace {

// The timers count in units of 16 ticks.
constexpr i32 timer_tick_mask = 15;
// A sparring partner of the hero's group learns a little now and then.
constexpr i32 sparring_lesson_mask = 1023;

bool is_standing(const unit* u) { return u->action == action_stand || u->action == action_stand_sheathed; }

// The group point the unit's current waypoint names; null when it names
// none (the list is empty or the index lies outside the points).
const group_point* current_point(const group* g, const unit* u) {
    const i32 index = u->waypoints[0];
    if (index < 0 || index >= group_point_count) return nullptr;
    return &g->points[index];
}

// The able unit standing two cells ahead of the sparring unit in the point's
// facing; none without a facing or past the map's edge.
unit* sparring_partner(const unit* u, const group_point* point) {
    if (!point || !point_has_facing(*point)) return nullptr;
    const i32 facing = point_facing(*point);
    i32 row = 0, col = 0, ahead_row = 0, ahead_col = 0;
    if (!step_dir(&row, &col, u->row, u->col, facing)) return nullptr;
    if (!step_dir(&ahead_row, &ahead_col, row, col, facing)) return nullptr;
    unit* partner = unit_by_id(cell_occupant_id(cell_at(ahead_row, ahead_col)));
    if (!partner || partner == u || !unit_is_able(partner)) return nullptr;
    return partner;
}

// One bout: the unit strikes when it stands, its partner answers half a
// blow later.
void spar(unit* u, const group_point* point) {
    unit* partner = sparring_partner(u, point);
    if (!partner) return;
    u->target = 0;
    if (is_standing(u)) unit_start_blow(u);
    u->step_time = 0;
    if (is_movement_action(partner->action)) return;
    if (unit_in_player_group(partner)) {
        // Face the sparring unit; the blow started below shows the new facing.
        partner->facing = static_cast<i8>(opposite_direction(point_facing(*point)));
        if ((game_ticks & sparring_lesson_mask) == 0) unit_gain_experience(partner, 1);
    }
    partner->target = 0;
    unit_start_blow(partner);
    partner->step_time = stored_step_time(u->frame_count / 2);
}

void practise(unit* u) {
    u->target = 0;
    unit_start_blow(u);
    u->step_time = stored_step_time(random_below(u->frame_count / 2));
}

// Pausing, sparring and practising count down their timer; an alarm ends
// them at once.
void keep_to_the_point(group* g, unit* u, i32 order) {
    if (g->alarm == 1) {
        unit_stop(u);
        return;
    }
    const group_point* point = current_point(g, u);
    if (point && point_has_facing(*point) && u->facing != point_facing(*point))
        turn_towards(u, point_facing(*point));
    if ((game_ticks & timer_tick_mask) != 0) return;
    --u->wait_timer;
    if (unit_hail_hero(u)) return;
    if (u->wait_timer == 0) {
        u->mode &= static_cast<u8>(~mode_low_nibble);
    } else if (order == unit_mode_spar) {
        spar(u, point);
    } else if (order == unit_mode_practice) {
        practise(u);
    }
}

// A unit listens while the hero talks to it or comes to talk, and faces the
// hero meanwhile.
void listen(unit* u) {
    const bool talking = panel_mode == panel_dialogue && speaker == u;
    const bool coming = (hero->mode & mode_low_nibble) == unit_mode_talk && hero->target == unit_id_of(u);
    if (!talking && !coming) {
        unit_stop(u);
        return;
    }
    faces_or_turns(u, direction_to(hero->row, hero->col, u->row, u->col));
}

}  // namespace

void update_thinking(group* g, unit* u) {
    if (order_of(u) == unit_mode_idle) unit_idle_think(g, u);
    if (u->mode & mode_replan) unit_replan(u);
    const i32 order = order_of(u);
    const bool at_a_point = order == unit_mode_pause || order == unit_mode_spar || order == unit_mode_practice;
    if (at_a_point && u->wait_timer > 0) keep_to_the_point(g, u, order);
    else if (order == unit_mode_listen) listen(u);
}

// Standing and walking: the stand animation with the on-sight enemy search,
// and the walk cell by cell along the path with its turns, the creatures'
// burst walk, and a taken cell becoming a new plan or a blow.
#include <cstring>

#include "data/game_state.h"
#include "data/random.h"
#include "script/interpreter.h"
#include "units/alarm.h"
#include "units/animation.h"
#include "units/combat.h"
#include "units/movement.h"
#include "units/routines.h"
#include "units/thinking.h"
#include "units/unit_update_actions.h"
#include "units/units.h"
#include "world/geometry.h"

namespace {

bool attacks_on_sight(const group* g) { return (g->hostility & hostility_on_sight) != 0; }

// Creatures 'M' and 'O' walk in bursts, holding their last frame between
// them; `weapon_choice` counts the ticks of a pause. The ticks of a pause do
// not count toward the step. True while the creature holds still this tick.
bool holds_between_bursts(unit* u) {
    if (u->weapon_choice == 0) {
        const i32 burst = random_below(u->frame_count);
        u->weapon_choice = static_cast<i8>(1 + random_below(2) * burst);
        --u->step_ticks;
        return false;
    }
    if (u->weapon_choice < 0) return false;
    --u->step_ticks;
    --u->weapon_choice;
    return u->weapon_choice > 0;
}

// The next cell is taken (or lies off the map): a blow when the unit's own
// target stands there, else a new plan around it.
void blocked_step(unit* u, step_result result, i32 row, i32 col) {
    if (!unit_strike_blocking_target(u, result, row, col)) unit_move_to(u, u->dest_row, u->dest_col, order_of(u));
}

// The step is complete: the sprite rests on the cell the unit entered, the
// path moves up, and the next step is taken.
void complete_step(unit* u) {
    u->step_ticks = 0;
    unit_sprite_to_cell(u);
    std::memmove(u->path, u->path + 1, unit_path_length - 1);
    u->path[unit_path_length - 1] = path_end;
    if (unit_path_step(u)) return;
    i32 row = 0, col = 0;
    const step_result result = unit_enter_next_cell(u, &row, &col);
    if (result == step_entered) {
        unit_hail_hero(u);
        return;
    }
    blocked_step(u, result, row, col);
}

}  // namespace

void update_standing(group* g, unit* u) {
    if (u == hero && panel_mode == panel_dialogue && speaker)
        faces_or_turns(u, direction_to(speaker->row, speaker->col, u->row, u->col));
    if (unit_anim_step(u)) return;
    if (attacks_on_sight(g)) unit_find_enemy(g, u);
    unit_stand(u);
}

void update_walking(group* g, unit* u) {
    if (u->path[0] == path_end && unit_path_step(u)) return;
    const i32 step = u->path[0];
    if (step >= direction_count) {
        // No step, or a code no direction has: like a step off the map.
        blocked_step(u, step_off_map, 0, 0);
        return;
    }
    if (!faces_or_turns(u, step)) return;
    if (!unit_anim_step(u)) {
        if ((u->kind == 'M' || u->kind == 'O') && holds_between_bursts(u)) return;
        unit_set_walk_animation(u);
        if (attacks_on_sight(g) && unit_find_enemy(g, u)) return;
    }
    if (u->step_ticks < u->step_time) return;
    complete_step(u);
}

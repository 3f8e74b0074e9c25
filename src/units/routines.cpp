// Arrival where a unit was sent, the chase of a target that moves, formation
// around the leader, wandering, patrols and the hail of the hero.
#include "units/routines.h"

#include <algorithm>

#include "data/game_clock.h"
#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/random.h"
#include "data/world_database.h"
#include "items/exchange.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "script/conversation.h"
#include "script/interpreter.h"
#include "script/script_ops.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/movement.h"
#include "units/thinking.h"
#include "units/units.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/exit_zones.h"
#include "world/geometry.h"
#include "world/locations.h"
#include "world/placement.h"

// clang-format off
const u8 side_step_table[8][8] = {
    {0xFF, 0xFF, 0xFF, 0x01, 0x80, 0x07, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0x02, 0x03, 0x80, 0x07, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x80, 0x01},
    {0x01, 0x02, 0xFF, 0xFF, 0xFF, 0x04, 0x05, 0x80},
    {0x80, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x05},
    {0x07, 0x80, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0x06},
    {0xFF, 0x07, 0x80, 0x05, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0x00, 0x01, 0x80, 0x05, 0x06, 0xFF, 0xFF},
};
// clang-format on

static_assert(quest_state_count > 254, "every person id names a quest state");

namespace {

constexpr i32 hero_follow_distance = 10;
constexpr i32 follow_distance = 5;
constexpr i32 run_to_leader_distance = 15;
constexpr i32 formation_passes = 4;
// The hero is never hailed on these locations.
constexpr i32 no_hail_location_1 = 1;
constexpr i32 no_hail_location_2 = 2;
constexpr u8 hail_flag = 0x01;
constexpr u8 person_none = 255;
// A stay at a training point and at a patrol point, in sixteen-tick units.
constexpr i32 training_stay_min = 60;
constexpr i32 training_stay_spread = 180;
constexpr i32 patrol_stay_min = 15;

void set_order(unit* u, i32 order) { u->mode = static_cast<u8>((u->mode & ~mode_low_nibble) | order); }

bool at_destination(const unit* u) { return u->row == u->dest_row && u->col == u->dest_col; }

void set_destination(unit* u, i32 row, i32 col) {
    u->dest_row = static_cast<u8>(row);
    u->dest_col = static_cast<u8>(col);
}

// The bits of a cell; a cell off the grid has none.
u32 cell_bits(i32 row, i32 col) { return cell_on_grid(row, col) ? cell_at(row, col) : 0; }

u32 indoors_of(i32 row, i32 col) { return cell_bits(row, col) & cell_indoors; }

// The group point the unit's current waypoint names; null for none.
const group_point* current_point(const unit* u) {
    const group* band = group_of(u);
    const i32 k = u->waypoints[0];
    if (!band || k < 0 || k >= group_point_count) return nullptr;
    return &band->points[k];
}

bool is_sparring_point(u8 type) { return type == point_sparring_day || type == point_sparring_night; }
bool is_practice_point(u8 type) { return type == point_practice_day || type == point_practice_night; }

// The stay that begins on arriving at a point of this type.
i32 stay_order(u8 type) {
    if (is_sparring_point(type)) return unit_mode_spar;
    if (is_practice_point(type)) return unit_mode_practice;
    return unit_mode_pause;
}

// ---------------------------------------------------------------- arrival

void converse(unit* u, unit* partner) {
    if (begin_conversation(partner, partner->person_id)) panel_mode = panel_dialogue;
    unit_stop(u);
}

// The body's money goes to the hero, its ammunition, weapons, armour and
// jewellery into its own bag as far as there is room, and the trade screen
// shows what it carried.
void search_body(unit* body) {
    post_bag_strip_closed();
    speaker = body;
    hero->money += body->money;
    body->money = 0;
    for (i32 n = unit_entry_ammo; n < unit_entry_count; ++n) {
        if (n >= unit_entry_bag && n < unit_entry_worn) continue;
        const u16 item = unit_item_entry(body, n);
        if (item != 0 && bag_insert(body, item, -1)) set_unit_item_entry(body, n, 0);
    }
    act_open_trade(0);
}

// The pile a go order was aimed at: a container's, or the one lying on the
// cell (a buried one only for a hero with a shovel).
ground_pile* pile_reached(unit* u) {
    if (u->target < 0) {
        const i32 index = -u->target - 1;
        if (index >= location_piles_in_use()) return nullptr;
        ground_pile* pile = &location_piles[index];
        if (pile->facing < direction_count) {
            u->facing = static_cast<i8>(pile->facing);
            unit_anim_refresh(u);
        }
        return pile;
    }
    if (!(cell_bits(u->row, u->col) & cell_pile)) return nullptr;
    ground_pile* pile = ground_pile_at(u->row, u->col);
    if (pile && pile->money < 0 && !cond_hero_has_item(type_shovel)) return nullptr;
    return pile;
}

// A go order ends: on the plain map the unit becomes the one selected and
// opens the pile or searches the body it was sent to.
void arrive_to_search(unit* u) {
    if (panel_mode == panel_map) {
        post_member_chosen(u);
        if (u->target > 0) {
            if (unit* body = unit_by_id(u->target)) search_body(body);
        } else if (ground_pile* pile = pile_reached(u)) {
            open_ground_pile(pile);
        }
    }
    unit_stop(u);
}

i32 arrive(unit* u, i32 order) {
    switch (order) {
    case unit_mode_talk: {
        unit* partner = unit_by_id(u->target);
        if (partner && unit_near_cell(u, partner->row, partner->col, talk_rows, talk_cols)) converse(u, partner);
        else unit_move_to(u, u->dest_row, u->dest_col, unit_mode_talk);
        return 1;
    }
    case unit_mode_go: arrive_to_search(u); return 1;
    case unit_mode_train: {
        const group_point* point = current_point(u);
        set_order(u, point && is_sparring_point(point_type(*point)) ? unit_mode_spar : unit_mode_practice);
        unit_ready_weapons(u);
        unit_stand(u);
        return 1;
    }
    case unit_mode_rest:
    case unit_mode_patrol:
        set_order(u, unit_mode_pause);
        unit_stand(u);
        return 1;
    default:
        if (cell_bits(u->row, u->col) & cell_exit) check_exit_zones(u);
        unit_stop(u);
        return 1;
    }
}

// The path ran out short of the destination: plan again (a talk that has
// come near enough opens the conversation instead).
i32 walk_on(unit* u, i32 order) {
    if (order == unit_mode_talk) {
        unit* partner = unit_by_id(u->target);
        if (!partner) {
            unit_stop(u);
            return 1;
        }
        if (unit_near_cell(u, partner->row, partner->col, talk_rows, talk_cols)) {
            converse(u, partner);
            return 1;
        }
        set_destination(u, partner->row, partner->col);
    }
    unit_move_to(u, u->dest_row, u->dest_col, order);
    return 1;
}

i32 last_step_index(const unit* u) {
    i32 last = 0;
    while (last + 1 < unit_path_length && u->path[last + 1] != path_end) ++last;
    return last;
}

// The chased unit stepped to a neighbour of the old destination: the path's
// last step is bent toward it where that is enough. -1 when it is not.
i32 bend_last_step(unit* u, const unit* target) {
    const i32 moved = adjacent_cell_direction(target->row, target->col, u->dest_row, u->dest_col);
    const i32 last = last_step_index(u);
    const u8 step = u->path[last];
    if (moved < 0 || step >= direction_count) return -1;
    i32 row = 0, col = 0;
    if (step_dir(&row, &col, u->dest_row, u->dest_col, opposite_direction(step))) {
        const i32 toward = adjacent_cell_direction(target->row, target->col, row, col);
        if (toward >= 0) {
            set_destination(u, target->row, target->col);
            u->path[last] = static_cast<u8>(toward);
            return 0;
        }
    }
    const u8 replacement = side_step_table[moved][step];
    if (replacement == side_step_none) return -1;
    set_destination(u, target->row, target->col);
    if (replacement & side_step_drop) {
        u->path[last] = path_end;
        return u->path[0] == path_end ? 1 : 0;
    }
    u->path[last] = replacement;
    return 0;
}

// Walking after a unit: follow it where it goes.
i32 chase(unit* u, i32 order) {
    unit* target = unit_by_id(u->target);
    const bool attacking = order == unit_mode_attack;
    if (!target || (attacking && !unit_is_able(target))) {
        if (!attacking) return 0;
        unit_stop(u);
        return 1;
    }
    if (u->dest_row == target->row && u->dest_col == target->col) return 0;
    if (attacking && !unit_in_player_group(u)) {
        if (!unit_in_reach(u, target)) {
            unit_stop(u);
            return 1;
        }
        if (unit_engage_adjacent(u)) return 1;
    }
    const i32 bent = bend_last_step(u, target);
    if (bent >= 0) return bent;
    const i32 walk = unit_move_to(u, target->row, target->col, order);
    return u->path[0] == path_end ? 1 : walk;
}

// ---------------------------------------------------------------- formation and waypoints

// A cell of the formation the unit may take: inside the map's border, free,
// and indoors exactly when the leader is.
bool formation_cell_fits(const unit* u, i32 row, i32 col, u32 indoors) {
    return row > 0 && row < cell_rows - 1 && col > 0 && col < cell_cols - 1 && cell_is_free(u, row, col) &&
           (cell_at(row, col) & cell_indoors) == indoors;
}

i32 take_formation_place(unit* u, const unit* leader) {
    const i32 parity = leader->row & 1;
    const u32 indoors = indoors_of(leader->row, leader->col);
    i32 d1 = direction_to(u->row, u->col, leader->row, leader->col);
    i32 d2 = (d1 + 7) & 7;
    for (i32 pass = 0; pass < formation_passes; ++pass) {
        i32 k = random_below(formation_positions);
        for (i32 n = 0; n < formation_positions; ++n, k = (k + 1) % formation_positions) {
            for (const i32 sector : {d1, d2}) {
                const i8* offset = formation_offsets[parity][sector][k];
                const i32 row = leader->row + offset[0], col = leader->col + offset[1];
                if (formation_cell_fits(u, row, col, indoors)) return unit_move_to(u, row, col, unit_mode_move);
            }
        }
        d1 = (d1 + 1) & 7;
        d2 = (d2 + 7) & 7;
    }
    return -1;
}

bool applies_now(const group* band, const group_point& point) {
    const u8 type = point_type(point);
    if (type != point_any_time && (point_by_day_only(point) ? night != 0 : night == 0)) return false;
    // A defenders' band trains only while its village has a commander.
    if (type >= point_practice_day && (band->sides & side_village_defenders))
        return current_village && current_village->specialist[post_commander] != 0;
    return true;
}

// The waypoint to go to next, among the positions of `waypoints` that apply,
// by their weights.
i32 weighted_choice(const group* band, const unit* u, const i32* candidates, i32 count) {
    if (count == 1) return candidates[0];
    i32 total = 0;
    for (i32 i = 0; i < count; ++i) total += point_weight(band->points[u->waypoints[candidates[i]]]);
    const i32 r = random_below(total);
    i32 sum = 0;
    for (i32 i = 0; i < count; ++i) {
        sum += point_weight(band->points[u->waypoints[candidates[i]]]);
        if (sum > r) return candidates[i];
    }
    return candidates[0];  // every weight 0: the first that applies
}

}  // namespace

i32 unit_path_step(unit* u) {
    const i32 order = unit_order(u);
    if (u->path[0] == path_end) return at_destination(u) ? arrive(u, order) : walk_on(u, order);
    if (u->target <= 0 || order == unit_mode_go) return 0;
    return chase(u, order);
}

i32 unit_follow_leader(unit* u) {
    const group* band = group_of(u);
    if (!band || group_member_count(band) == 0) return 0;
    const unit* leader = group_member(band, 0);
    const i32 distance = cell_distance(u->row, u->col, leader->row, leader->col);
    if (distance < (band == player_group ? hero_follow_distance : follow_distance)) return 0;
    const u8 flags = u->flags;
    const bool leader_runs = is_movement_action(leader->action) && (leader->flags & unit_flag_running);
    if ((distance > run_to_leader_distance || leader_runs) && unit_carried_weight(u, 1) <= unit_carry_capacity(u))
        u->flags |= unit_flag_running;
    const i32 walk = take_formation_place(u, leader);
    if (walk >= 0) return walk;
    u->flags = flags;
    return 0;
}

i32 unit_goto_random_in_rect(unit* u, i32 row1, i32 col1, i32 row2, i32 col2) {
    // Areas come from the world data: what lies beyond the map is never tried.
    row1 = std::clamp(row1, -1, cell_rows), row2 = std::clamp(row2, -1, cell_rows);
    col1 = std::clamp(col1, -1, cell_cols), col2 = std::clamp(col2, -1, cell_cols);
    const i32 h = row2 - row1 - 1, w = col2 - col1 - 1;
    const bool negate = random_below(2) == 0;
    i32 row_offset = random_below(h / 4), col_offset = random_below(w / 4);
    if (negate) row_offset = -row_offset, col_offset = -col_offset;
    i32 row = (row1 + row2) / 2 + row_offset, col = (col1 + col2) / 2 + col_offset;
    const i32 tries = h > 0 && w > 0 ? h * w : 0;
    for (i32 t = 0; t < tries; ++t) {
        if (cell_is_free(u, row, col)) return unit_move_to(u, row, col, unit_mode_move);
        if (++col >= col2 - 1) {
            col = col1 + 1;
            if (++row >= row2 - 1) row = row1 + 1;
        }
    }
    return 0;
}

i32 unit_patrol_next(unit* u) {
    if (u == speaker && (panel_mode == panel_dialogue || panel_mode == panel_exchange)) return 0;
    const group* band = group_of(u);
    if (!band) return 0;
    i32 candidates[unit_waypoint_count];
    i32 count = 0;
    for (i32 k = 0; k < unit_waypoint_count && u->waypoints[k] >= 0; ++k) {
        if (u->waypoints[k] < group_point_count && applies_now(band, band->points[u->waypoints[k]]))
            candidates[count++] = k;
    }
    if (count == 0) return 0;
    const i32 chosen = weighted_choice(band, u, candidates, count);
    const i8 first = u->waypoints[0];
    u->waypoints[0] = u->waypoints[chosen];
    u->waypoints[chosen] = first;
    const group_point& point = band->points[u->waypoints[0]];
    const u8 type = point_type(point);
    const bool training = is_sparring_point(type) || is_practice_point(type);
    u->wait_timer = static_cast<u8>(training ? training_stay_min + random_below(training_stay_spread)
                                             : patrol_stay_min + random_below(2 * point_stay(point)));
    set_destination(u, point.row, point.col);
    if (at_destination(u)) {
        set_order(u, stay_order(type));
        unit_stand(u);
        return 1;
    }
    return unit_move_to(u, point.row, point.col, training ? unit_mode_train : unit_mode_patrol);
}

i32 unit_hail_hero(unit* u) {
    if (script_wait != 0 || panel_mode == panel_dialogue) return 0;
    if (u->person_id == person_none || unit_order(u) == unit_mode_attack) return 0;
    if (current_location == no_hail_location_1 || current_location == no_hail_location_2) return 0;
    if (!(quest_states[u->person_id].flags & hail_flag)) return 0;
    if (!unit_near_cell(u, hero->row, hero->col, talk_rows, talk_cols)) return 0;
    if (indoors_of(u->row, u->col) != indoors_of(hero->row, hero->col)) return 0;
    hero->mode = order_talk;
    hero->target = static_cast<i16>(unit_id_of(u));
    return 1;
}

i32 adjacent_cell_direction(i32 row1, i32 col1, i32 row2, i32 col2) {
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 row = 0, col = 0;
        if (step_dir(&row, &col, row2, col2, dir) && row == row1 && col == col1) return dir;
    }
    return -1;
}

i32 free_neighbour_cell(unit* u, i32* out_row, i32* out_col, i32 row, i32 col) {
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        if (!step_dir(&r, &c, row, col, dir) || !cell_is_free(u, r, c)) continue;
        *out_row = r;
        *out_col = c;
        return 1;
    }
    return 0;
}

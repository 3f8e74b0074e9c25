// Whom a fighter attacks: the searches over the enemy group, the enemy at
// hand, the shot along a clear line of fire.
#include <cmath>
#include <cstdlib>

#include "data/interface_events.h"
#include "gfx/sprite.h"
#include "items/item_types.h"
#include "items/items.h"
#include "units/animation.h"
#include "units/combat.h"
#include "units/movement.h"
#include "units/thinking.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/map_object_animation.h"

namespace {

// Reach of a creature's missile, in units of eight points of the line.
constexpr i32 creature_shot_range = 40;
// The line of fire is walked for range times eight points, each about 4 pixels along the longer
// axis. A creature's range of 40 gives 320 points, or roughly 1280 pixels.
constexpr i32 line_points_per_range = 8;
// A human cannot shoot at a cell this near.
constexpr i32 shot_distance_min = 3;
// A band hostile to the player counts only when it has a member within 40 rows and 16 columns of
// the hero.
constexpr i32 enemy_group_rows = 40;
constexpr i32 enemy_group_cols = 16;

bool targetable(const unit* u) { return unit_is_able(u) && !(u->flags & unit_flag_phantom); }

bool attacks(const unit* u, i32 id) { return unit_order(u) == unit_mode_attack && u->target == id; }

// The offset of the group inside the `groups` array, so `g` must point into that array.
i32 group_index_of(const group* g) { return static_cast<i32>(g - groups); }

// A rising unit still on its first frame has not come up yet. The fight only advances its
// animation instead of choosing a target.
bool dormant(const unit* u) { return u->action == action_rise && u->frame == 0; }

// Sets the target and its cell as destination without starting a walk; the blow or shot that
// follows uses them.
void aim_at(unit* u, const unit* target) {
    u->target = static_cast<i16>(unit_id_of(target));
    u->dest_row = target->row;
    u->dest_col = target->col;
}

// Attack the chosen unit: walk to it.
void go_for(unit* u, const unit* target) {
    u->target = static_cast<i16>(unit_id_of(target));
    unit_move_to(u, target->row, target->col, unit_mode_attack);
}

// The fight the unit takes part in: the group its own target belongs to for
// a group that attacks on sight, else the group its group is alarmed against.
group* fight_of(const unit* u, const group* own) {
    // For a group that attacks on sight, the fight follows whatever the unit already targets. When
    // that target id resolves to no unit, the group's alarm decides.
    if (own->hostility & hostility_on_sight) {
        if (const unit* target = unit_by_id(u->target)) return group_of(target);
    }
    return own->alarm ? group_by_index(own->enemy_group) : nullptr;
}

// The able member of `enemy` attacking the own group's leader nearest to the
// unit.
unit* attacker_of_leader(const group* enemy, const group* own, const unit* u) {
    // Member 0 is taken as the leader, so an empty group has no one to defend.
    if (group_member_count(own) == 0) return nullptr;
    const i32 leader = unit_id_of(group_member(own, 0));
    unit* best = nullptr;
    i32 best_distance = 0;
    const i32 members = group_member_count(enemy);
    for (i32 k = 0; k < members; ++k) {
        unit* m = group_member(enemy, k);
        if (!unit_is_able(m) || !attacks(m, leader)) continue;
        const i32 d = cell_distance(u->row, u->col, m->row, m->col);
        // The comparison is strict, so of equally near attackers the earliest member wins.
        if (!best || d < best_distance) best = m, best_distance = d;
    }
    return best;
}

// 'D' strikes only at a unit of the enemy group standing next to it.
void strike_neighbour(unit* u, const group* enemy) {
    // Directions are tried in order 0-7 and the first enemy neighbour is struck. With none
    // adjacent, the unit's state is left as it was.
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        if (!step_dir(&r, &c, u->row, u->col, dir)) continue;
        const unit* other = unit_by_id(cell_occupant_id(cell_at(r, c)));
        if (!other || other->group_index != group_index_of(enemy)) continue;
        u->facing = static_cast<i8>(dir);
        u->target = static_cast<i16>(unit_id_of(other));
        u->dest_row = static_cast<u8>(r);
        u->dest_col = static_cast<u8>(c);
        unit_set_action(u, action_attack);
        return;
    }
}

// Shoots at the first member of the enemy band in the line of fire: able,
// and with `skip_phantoms` not a phantom either. 1 when it shoots.
i32 shoot_first_in_line(unit* u, const group* enemy, bool skip_phantoms) {
    const i32 members = group_member_count(enemy);
    for (i32 k = 0; k < members; ++k) {
        unit* m = group_member(enemy, k);
        if (!(skip_phantoms ? targetable(m) : unit_is_able(m))) continue;
        // A result of -1 (a human too near) and 0 (blocked or out of range) both skip the member.
        // The first member in group order with a clear line is chosen, not the nearest.
        if (unit_line_of_fire(u, m->row, m->col, unit_id_of(m)) <= 0) continue;
        aim_at(u, m);
        u->mode = unit_mode_attack;
        unit_start_shot(u);
        return 1;
    }
    return 0;
}

void choose_for_human(unit* u, group* own, group* enemy) {
    // A defender of the leader goes only for an enemy attacking member 0 of its own group; any
    // other unit goes for the nearest targetable enemy.
    unit* choice = (u->flags & unit_flag_defend_leader) ? attacker_of_leader(enemy, own, u)
                                                        : ai_find_nearest_unit(enemy, own, u);
    if (choice) go_for(u, choice);
    // The unit walks; its next idle thinking issues the attack again.
    u->mode &= mode_stop_keep;
}

unit* spread_over_enemies(group* enemy, group* own, unit* u) {
    // Prefers an enemy no other able mate is already attacking, so the fighters spread out. When
    // every enemy is taken, it falls back to the nearest.
    unit* choice = ai_find_nearest_untargeted_unit(enemy, own, u);
    return choice ? choice : ai_find_nearest_unit(enemy, own, u);
}

void choose_for_creature(unit* u, group* own, group* enemy) {
    unit* choice = nullptr;
    switch (u->kind) {
    case 'A': case 'M': case 'O':
        // These kinds gang up on whatever an able attacking member of their own group targets,
        // before looking for the nearest.
        choice = ai_find_group_target(enemy, own);
        if (!choice) choice = ai_find_nearest_unit(enemy, own, u);
        break;
    case 'F': case 'L': case 'Z':
        if (dormant(u)) {
            unit_anim_step(u);  // the fight wakes it; it rises first
            return;
        }
        choice = spread_over_enemies(enemy, own, u);
        break;
    case 'C': case 'E': choice = spread_over_enemies(enemy, own, u); break;
    case 'D': strike_neighbour(u, enemy); return;
    case 'S':
        if (dormant(u)) {
            unit_anim_step(u);
            return;
        }
        shoot_first_in_line(u, enemy, false);  // 'S' and 'X' spit at any able enemy
        return;
    case 'X': shoot_first_in_line(u, enemy, false); return;
    default: choice = ai_find_nearest_unit(enemy, own, u); break;
    }
    if (choice) go_for(u, choice);
}

// A wall cell on the line of fire at an object target: whether the object's
// current picture covers the point.
bool object_covers(i32 object, i32 x, i32 y) {
    if (object < 0 || object >= map_object_count || map_object_set_id(object) < 0) return false;
    const object_frame frame = object_frame_of(object);
    if (!frame.body) return false;
    // The probe point is handed to the sprite test through the global `hit_probe`, so it must be
    // set before the call.
    hit_probe = {x, y};
    // Object pictures are 8-bit: they are tested as they are drawn.
    return hit_test_sprite8(frame.body, map_objects[object].x + frame.body_dx,
                            map_objects[object].y + frame.body_dy) != 0;
}

i32 shot_range(unit* u) {
    if (unit_is_creature(u)) return creature_shot_range;
    const baseobject* weapon = equipped_item(u, slot_ranged);
    // A human without a ranged weapon has range 0, so the line-of-fire loop never runs and the
    // shot is refused.
    return weapon ? item_type_row(weapon->type).range : 0;
}

// The group of the able member, of a group on the location that
// `group_fits` accepts, standing where `member_fits` accepts, that is nearest
// to (row, col); null when there is none.
template <typename GroupFits, typename MemberFits>
group* group_of_nearest_member(i32 row, i32 col, GroupFits group_fits, MemberFits member_fits) {
    // Returns the group, ranked by the distance of its nearest qualifying member; on a tie the
    // earlier group in the array is kept.
    group* best = nullptr;
    i32 best_distance = 0;
    for (i32 i = 0; i < group_count; ++i) {
        group* g = &groups[i];
        if (g->location_id != current_location || !group_fits(i, g)) continue;
        const i32 members = group_member_count(g);
        for (i32 k = 0; k < members; ++k) {
            const unit* m = group_member(g, k);
            if (!unit_is_able(m) || !member_fits(m)) continue;
            const i32 d = cell_distance(row, col, m->row, m->col);
            if (!best || d < best_distance) best = g, best_distance = d;
        }
    }
    return best;
}

}  // namespace

// ---------------------------------------------------------------- shared by the routines

i32 unit_order(const unit* u) { return u->mode & mode_low_nibble; }

// With the keep-weapon flag, weapon choice 0 pins the unit to melee and 1 to ranged; without the
// flag neither applies.
bool unit_keeps_to_melee(const unit* u) { return (u->flags & unit_flag_keep_weapon) && u->weapon_choice == 0; }

bool unit_keeps_to_ranged(const unit* u) { return (u->flags & unit_flag_keep_weapon) && u->weapon_choice == 1; }

bool unit_can_shoot(unit* u) {
    // Shooting needs both a ranged weapon in its slot and an ammunition item that is still in use.
    const baseobject* ammunition = item_at(u->ammo);
    return equipped_item(u, slot_ranged) && ammunition && !item_is_free(ammunition);
}

bool unit_near_cell(const unit* u, i32 row, i32 col, i32 rows, i32 cols) {
    // Both bounds are inclusive: with rows 6, a unit 6 rows away is still near.
    return std::abs(u->row - row) <= rows && std::abs(u->col - col) <= cols;
}

// ---------------------------------------------------------------- target choice

void unit_choose_target(unit* u) {
    if (!unit_is_able(u)) return;
    group* own = group_of(u);
    // A unit outside any group, or whose group has no fight, stops.
    group* enemy = own ? fight_of(u, own) : nullptr;
    if (!enemy) {
        unit_stop(u);
        return;
    }
    if (unit_is_creature(u)) choose_for_creature(u, own, enemy);
    else choose_for_human(u, own, enemy);
}

i32 unit_find_enemy(group* band, unit* u) {
    const u8 mask = band->hostility & hostility_faction_mask;
    // Nothing is searched when the band names no faction, or when the unit is already attacking a
    // particular unit.
    if (mask == 0 || (unit_order(u) == unit_mode_attack && u->target > 0)) return 0;
    unit* best = nullptr;
    i64 best_distance = 0;
    for (i32 i = 0; i < group_count; ++i) {
        const group* g = &groups[i];
        // Its own band is never the enemy, whatever factions it names.
        if (g == band || g->location_id != current_location || (g->sides & mask) == 0) continue;
        const i32 members = group_member_count(g);
        for (i32 k = 0; k < members; ++k) {
            unit* m = group_member(g, k);
            // Enemies above twice the unit's level are ignored, as are those outside the
            // sprite-pixel reach box.
            if (!unit_is_able(m) || m->level > 2 * u->level || !unit_in_reach(u, m)) continue;
            // Manhattan distance in sprite pixels, computed in 64 bits.
            const i64 d = std::llabs(static_cast<i64>(m->sprite_x) - u->sprite_x) +
                          std::llabs(static_cast<i64>(m->sprite_y) - u->sprite_y);
            if (!best || d < best_distance) best = m, best_distance = d;
        }
    }
    if (!best) return 0;
    u->target = static_cast<i16>(unit_id_of(best));
    u->mode = order_attack;
    // Ends the path after its current step so the new attack order takes over at the next cell.
    u->path[1] = path_end;
    return 1;
}

i32 unit_engage_adjacent(unit* u) {
    const group* own = group_of(u);
    const i32 id = unit_id_of(u);
    const unit* chosen = nullptr;
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        if (!step_dir(&r, &c, u->row, u->col, dir)) continue;
        const unit* other = unit_by_id(cell_occupant_id(cell_at(r, c)));
        if (!other || !targetable(other) || other->group_index == u->group_index) continue;
        // A neighbour attacking this unit ends the search at once. Otherwise the last alarmed
        // neighbour of the group this unit's group fights is kept.
        if (attacks(other, id)) {
            chosen = other;  // one attacking this unit is answered first
            break;
        }
        const group* theirs = group_of(other);
        if (own && theirs && theirs->alarm && own->enemy_group == other->group_index) chosen = other;
    }
    if (!chosen) return 0;
    aim_at(u, chosen);
    u->mode = unit_mode_attack;
    // Clearing the path stops any walk before the blow starts. The returned id is nonzero only
    // when a blow was started.
    u->path[0] = path_end;
    unit_start_blow(u);
    post_stance_changed(u);
    return unit_id_of(chosen);
}

i32 unit_choose_shot(unit* u) {
    if (!unit_can_shoot(u)) return 0;
    const group* own = group_of(u);
    // Uses the group's enemy index whether or not the group is alarmed; with no such group there
    // is no shot.
    const group* enemy = own ? group_by_index(own->enemy_group) : nullptr;
    return enemy ? shoot_first_in_line(u, enemy, true) : 0;
}

i32 unit_line_of_fire(unit* u, i32 row, i32 col, i32 target) {
    // A human closer than 3 cells gets -1, so callers testing `> 0` refuse the shot while `>= 1`
    // tests also fail.
    if (!unit_is_creature(u) && cell_distance(u->row, u->col, row, col) < shot_distance_min) return -1;
    const i32 points = shot_range(u) * line_points_per_range;
    i32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cell_to_pixel(&x0, &y0, u->row, u->col);
    cell_to_pixel(&x1, &y1, row, col);
    const float dx = static_cast<float>(x1 - x0), dy = static_cast<float>(y1 - y0);
    // The 0.001 keeps the divisor above zero when the cells coincide. Example: dx 40, dy -20 gives
    // ax 10.001 and ay 5.001, so each step is about (4, -2) pixels.
    const float ax = std::fabs(dx) * 0.25f + 0.001f, ay = std::fabs(dy) * 0.25f + 0.001f;
    const float longer = ax > ay ? ax : ay;
    const float step_x = dx / longer, step_y = dy / longer;  // 4 pixels along the longer axis
    float x = static_cast<float>(x0), y = static_cast<float>(y0);
    for (i32 k = 0; k < points; ++k, x += step_x, y += step_y) {
        const i32 px = static_cast<i32>(x), py = static_cast<i32>(y);
        i32 r = 0, c = 0;
        pixel_to_cell(&r, &c, px, py);
        // Reaching the target's cell before any wall means a clear line, result 1.
        if (r == row && c == col) return 1;
        if (!(cell_at(r, c) & cell_wall)) continue;
        // A positive target is a unit, and any wall blocks it. Zero or negative encodes object
        // -target-1; target 0 maps to object -1, which object_covers rejects, so the result is 0.
        if (target > 0 || !object_covers(-target - 1, px, py)) return 0;
        // The shot strikes the object where it rises out of the wall.
        u->dest_row = static_cast<u8>(r);
        u->dest_col = static_cast<u8>(c);
        return 1;
    }
    return 0;
}

i32 target_at_cell(unit* u, i32 row, i32 col) {
    // Returns the occupant's id only when it is the unit's own current attack target, targetable
    // and of another group; otherwise 0.
    if (unit_order(u) != unit_mode_attack || !cell_on_grid(row, col)) return 0;
    const i32 id = cell_occupant_id(cell_at(row, col));
    const unit* other = unit_by_id(id);
    if (!other || id != u->target || !targetable(other) || other->group_index == u->group_index) return 0;
    return id;
}

i32 unit_in_reach(unit* a, unit* b) {
    const i64 dx = static_cast<i64>(a->sprite_x) - b->sprite_x, dy = static_cast<i64>(a->sprite_y) - b->sprite_y;
    // The test is strict: a difference of exactly reach_pixels on either axis is out of reach.
    return dx > -reach_pixels && dx < reach_pixels && dy > -reach_pixels && dy < reach_pixels ? 1 : 0;
}

// ---------------------------------------------------------------- searches

group* ai_find_nearest_enemy_group(group* band) {
    i32 rows = 0, cols = 0, able = 0;
    const i32 members = group_member_count(band);
    for (i32 k = 0; k < members; ++k) {
        const unit* m = group_member(band, k);
        if (!unit_is_able(m)) continue;
        rows += m->row;
        cols += m->col;
        ++able;
    }
    // The band's centre is the mean cell of its able members. With one able member it is that
    // member's cell; with none it stays (0, 0).
    if (able >= 2) rows /= able, cols /= able;
    if (band == player_group) {
        // For the player's band: any other group hostile to the player, counting only members near
        // the hero.
        return group_of_nearest_member(
            rows, cols,
            [](i32 i, const group* g) { return i != player_group_index && (g->hostility & side_player); },
            [](const unit* m) { return unit_near_cell(hero, m->row, m->col, enemy_group_rows, enemy_group_cols); });
    }
    const u8 wanted = band->hostility & hostility_faction_mask;
    return group_of_nearest_member(
        rows, cols,
        [band, wanted](i32, const group* g) {
            // For other bands: a group taking a side the band is hostile to and hostile itself to
            // some faction, counting only members inside the band's home area.
            return g != band && (g->sides & wanted) && (g->hostility & hostility_faction_mask);
        },
        [band](const unit* m) { return unit_in_home_area(band, m); });
}

unit* ai_find_group_target(group*, group* own) {
    const i32 members = group_member_count(own);
    for (i32 k = 0; k < members; ++k) {
        const unit* m = group_member(own, k);
        // The first able own member with an attack order decides, provided its target still
        // resolves to an able unit.
        if (!unit_is_able(m) || unit_order(m) != unit_mode_attack) continue;
        unit* target = unit_by_id(m->target);
        if (target && unit_is_able(target)) return target;
    }
    return nullptr;
}

unit* ai_find_nearest_unit(group* enemy, group*, unit* u) {
    unit* best = nullptr;
    i32 best_distance = 0;
    const i32 members = group_member_count(enemy);
    for (i32 k = 0; k < members; ++k) {
        unit* m = group_member(enemy, k);
        if (!targetable(m)) continue;
        const i32 d = cell_distance(u->row, u->col, m->row, m->col);
        // Phantoms and unable units are skipped; among equals the earliest member is kept.
        if (!best || d < best_distance) best = m, best_distance = d;
    }
    return best;
}

unit* ai_find_nearest_untargeted_unit(group* enemy, group* own, unit* u) {
    unit* best = nullptr;
    i32 best_distance = 0;
    const i32 members = group_member_count(enemy), mates = group_member_count(own);
    for (i32 k = 0; k < members; ++k) {
        unit* m = group_member(enemy, k);
        if (!targetable(m)) continue;
        const i32 id = unit_id_of(m);
        bool taken = false;
        for (i32 j = 0; j < mates && !taken; ++j) {
            const unit* mate = group_member(own, j);
            // The unit itself does not count as a taker, so a target it already attacks stays
            // eligible.
            taken = mate != u && unit_is_able(mate) && attacks(mate, id);
        }
        if (taken) continue;
        const i32 d = cell_distance(u->row, u->col, m->row, m->col);
        if (!best || d < best_distance) best = m, best_distance = d;
    }
    return best;
}

#pragma once
// The mind of a unit: what an idle unit does from its group's state, how an
// order is carried out again when it asks to be re-planned, and whom a
// fighter attacks: the enemy at hand, the one attacking its leader, the
// nearest one, the one its group already fights, one nobody attacks yet, or
// one it can shoot at.
//
// A unit is targetable when it is able and not a phantom.
#include "base/types.h"
#include "units/unit_update.h"  // ai_work_count, counted by every path search

struct group;
struct unit;

// How far a unit reaches, on either axis, between the sprite positions.
constexpr i32 reach_pixels = 840;

// ---------------------------------------------------------------- thinking

// The decision of an idle unit of the group: 1 when it gave itself an order,
// else 0. Nothing for a unit that is not able.
i32 unit_idle_think(group* band, unit* u);
// Clears the re-plan bit and carries out the unit's current order again.
void unit_replan(unit* u);

// ---------------------------------------------------------------- target choice

// Picks a target in the group's fight and walks to it or shoots; a unit whose
// group has no fight stops.
void unit_choose_target(unit* u);
// The on-sight search of a group that attacks on sight: the nearest enemy in
// reach of at most twice the unit's level. 1 when it set a target.
i32 unit_find_enemy(group* band, unit* u);
// Strikes at an adjacent enemy, one attacking this unit first: the unit id
// of the enemy attacked, or 0.
i32 unit_engage_adjacent(unit* u);
// Shoots at the first member of the group's enemy in the line of fire: 1
// when it shoots.
i32 unit_choose_shot(unit* u);
// Can a missile of the unit reach (row, col)? `target` is a unit id or a
// negative map object reference, never 0. 1 yes; 0 a wall (or the range)
// stops it; -1 too close to shoot (a human within two cells).
i32 unit_line_of_fire(unit* u, i32 row, i32 col, i32 target);
// The unit's own attack target when it stands hittable in the cell (able, no
// phantom, of another group), else 0. Only for a unit in attack mode.
i32 target_at_cell(unit* u, i32 row, i32 col);
// 1 when the two units are less than reach_pixels apart on both axes.
i32 unit_in_reach(unit* a, unit* b);

// The group of the hostile able unit nearest to the group's centre; null
// when there is none. For the player's group: groups hostile to the player
// within 40 rows and 16 columns of the hero; for others: groups of the
// factions it attacks standing in its home area.
group* ai_find_nearest_enemy_group(group* band);
// The fight the own group already has: the able target of its first able
// member in attack mode (it need not belong to `enemy`).
unit* ai_find_group_target(group* enemy, group* own);
// The targetable member of `enemy` nearest to the unit; first found on ties.
unit* ai_find_nearest_unit(group* enemy, group* own, unit* u);
// Like ai_find_nearest_unit, counting only members nobody of the own group
// but the unit itself attacks.
unit* ai_find_nearest_untargeted_unit(group* enemy, group* own, unit* u);

// ---------------------------------------------------------------- shared by the routines

// The order: the low nibble of `mode`.
i32 unit_order(const unit* u);
// Flag 0x20 with the melee (0) or the ranged (1) weapon chosen.
bool unit_keeps_to_melee(const unit* u);
bool unit_keeps_to_ranged(const unit* u);
// A ranged weapon in its slot and an ammunition stack in use.
bool unit_can_shoot(unit* u);
// The cell lies within `rows` rows and `cols` columns of the unit.
bool unit_near_cell(const unit* u, i32 row, i32 col, i32 rows, i32 cols);

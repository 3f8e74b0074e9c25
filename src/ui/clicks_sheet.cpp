// A left click on the character sheet: raising an attribute or a skill with
// free points, the three options and the attack/defence balance of the
// current unit.
#include <algorithm>

#include "ui/bag_strip.h"
#include "ui/click_parts.h"
#include "ui/hit_test.h"
#include "ui/input_state.h"
#include "ui/selection.h"
#include "units/character_rules.h"
#include "units/units.h"

namespace {

constexpr i32 balance_left = 395;  // the slider's left edge
constexpr i32 balance_step = 20;   // pixels per balance value
constexpr i32 balance_max = 7;
constexpr u8 balance_bits = 0x07;

// Only the base value and the free points change; the effective values
// follow when the unit's stats are next recomputed (the sheet does so every
// frame).
void raise_attribute(unit* u, i32 attribute_index) {
    const i32 cost = attribute_raise_cost(u, attribute_index);
    if (cost == 0) return;
    ++u->base_attributes[attribute_index];
    u->free_points = static_cast<u16>(u->free_points - cost);
    draw_bag_strip(u, 0);
}

void raise_skill(unit* u, i32 skill_index) {
    const i32 points = skill_can_raise(u, skill_index);
    if (points == 0) return;
    ++u->skills[skill_index];
    u->free_points = static_cast<u16>(u->free_points - points);
}

void set_flags(unit* u, u8 set, u8 clear) { u->flags = static_cast<u8>((u->flags & ~clear) | set); }

// The value comes from the pointer, not from the hit point: while an item is
// held the pointer can lie left of the slider, which counts as the lowest value.
void set_balance(unit* u) {
    const i32 value = std::clamp((mouse_x - balance_left) / balance_step, 0, balance_max);
    u->balance = static_cast<u8>((u->balance & ~balance_bits) | value);
}

}  // namespace

void character_sheet_click(i32 kind) {
    unit* u = current_unit;
    if (u == nullptr) return;
    if (kind >= hit_first_attribute && kind < hit_first_attribute + attribute_count) {
        raise_attribute(u, kind - hit_first_attribute);
        return;
    }
    if (kind >= hit_first_skill && kind <= hit_last_skill) {
        raise_skill(u, kind - hit_first_skill);
        return;
    }
    switch (kind) {
    case hit_keep_weapon: set_flags(u, unit_flag_keep_weapon, 0); break;
    case hit_any_weapon: set_flags(u, 0, unit_flag_keep_weapon); break;
    case hit_defend_leader: set_flags(u, unit_flag_defend_leader, 0); break;
    case hit_leave_leader: set_flags(u, 0, unit_flag_defend_leader); break;
    case hit_balm_never: set_flags(u, 0, unit_flag_balm_below_50 | unit_flag_balm_below_75); break;
    case hit_balm_below_50: set_flags(u, unit_flag_balm_below_50, unit_flag_balm_below_75); break;
    case hit_balm_below_75: set_flags(u, unit_flag_balm_below_75, unit_flag_balm_below_50); break;
    case hit_balance: set_balance(u); break;
    default: break;
    }
}

// Launching a missile, and the rules of a missile's hit: its damage and
// whether it finds its mark. The flight itself is in missile_flight.cpp.
#include "units/missiles.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "data/game_state.h"
#include "data/random.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"
#include "world/geometry.h"

namespace {

struct pixel_offset {
    i8 dx, dy;
};

// Where a missile leaves the shooter, from its cell's pixel, by facing.
enum launcher : i32 { launcher_crossbow = 0, launcher_bow = 1, launcher_creature = 2 };
constexpr pixel_offset missile_launch_offsets[direction_count][3] = {
    {{-70, -75}, {-70, -65}, {-70, -75}},
    {{-48, -99}, {-48, -99}, {-48, -99}},
    {{0, -85}, {12, -85}, {17, -85}},
    {{68, -90}, {68, -90}, {68, -90}},
    {{80, -68}, {80, -58}, {80, -68}},
    {{52, -36}, {52, -26}, {52, -36}},
    {{-3, -10}, {-8, -10}, {-3, -10}},
    {{-60, -31}, {-60, -31}, {-60, -31}},
};

// Where the picture goes from the missile's position, by facing.
constexpr pixel_offset missile_draw_offsets[direction_count] = {
    {0, -3}, {0, 0}, {-3, 0}, {-29, 0}, {-32, -3}, {-29, -17}, {-3, -23}, {0, -17},
};

// Every shot takes this much of the ranged weapon's condition.
constexpr float shot_wear = 0.1f;

i16 clamp_i16(i64 v) { return static_cast<i16>(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v)); }
i32 clamp_i32(i64 v) { return static_cast<i32>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v)); }

bool shoots_as_creature(const unit* u) { return u->kind == 'S' || u->kind == 'X'; }

// The ammunition stack in use; null for none and for a freed record.
const baseobject* ammunition_of(const unit* u) {
    const baseobject* stack = item_at(u->ammo);
    return stack && !item_is_free(stack) ? stack : nullptr;
}

// A human's shot: the ammunition's kind, bane and poison, the weapon's value
// as multiplier and its range as life, the ranged chance to hit.
void load_from_weapon(missile& m, unit* u, const baseobject* weapon, const baseobject* stack) {
    const item_type& kind = item_type_row(weapon->type);
    m.sprite = static_cast<u8>(missile_sprite_arrow + 2 * u->facing);
    m.bane = stack->bane;
    m.ammo_type = stack->type;
    m.poison = stack->poison;
    m.multiplier = clamp_i16(kind.value);
    m.life = kind.range;
    const i32 distance = cell_distance(u->row, u->col, u->dest_row, u->dest_col);
    m.hit_chance = static_cast<u8>(unit_hit_chance(u, distance, slot_ranged));
}

// A creature's shot: strength x 0.04 x health in sixteenths x 0.0625 as
// multiplier (worked in integers, as a blow is), its dexterity as the chance.
void load_from_creature(missile& m, const unit* u) {
    m.sprite = u->kind == 'S' ? missile_sprite_spit : 0;
    m.bane = -1;
    m.ammo_type = creature_missile_type;
    m.life = creature_missile_life;
    m.poison = u->creature_poison;
    m.multiplier = clamp_i16(static_cast<i64>(u->attributes[attr_strength]) * u->health / 400);
    m.hit_chance = u->attributes[attr_dexterity];
}

// From (x, y) toward (tx, ty), 4 pixels a sub-step along the longer axis.
void aim(missile& m, float tx, float ty) {
    const float ax = std::fabs(tx - m.x) * 0.25f + 0.001f;
    const float ay = std::fabs(ty - m.y) * 0.25f + 0.001f;
    const float longer = ax > ay ? ax : ay;
    m.dx = (tx - m.x) / longer;
    m.dy = (ty - m.y) / longer;
}

i64 with_magic(i64 own, i32 magic, bool adds) {
    if (magic == 0) return own;
    return adds ? own + magic : magic;
}

}  // namespace

i32 unit_launch_missile(unit* u) {
    if (missile_count < 0) missile_count = 0;
    if (missile_count >= missile_capacity) return 0;
    if (u->facing < 0 || u->facing >= direction_count) return 0;
    const bool creature = unit_is_creature(u);
    const baseobject* weapon = creature ? nullptr : equipped_item(u, slot_ranged);
    const baseobject* stack = creature ? nullptr : ammunition_of(u);
    if (creature ? !shoots_as_creature(u) : (!weapon || !stack)) return 0;

    missile m;
    std::memset(&m, 0, sizeof m);
    m.shooter = static_cast<u16>(unit_id_of(u) - 1);
    m.side = u->group_index;
    launcher from = launcher_creature;
    if (creature) {
        load_from_creature(m, u);
    } else {
        load_from_weapon(m, u, weapon, stack);
        from = item_type_row(weapon->type).form == form_crossbow ? launcher_crossbow : launcher_bow;
    }
    const pixel_offset start = missile_launch_offsets[u->facing][from];
    m.x = static_cast<float>(u->cell_x + start.dx);
    m.y = static_cast<float>(u->cell_y + start.dy);
    i32 tx = 0, ty = 0;
    cell_to_pixel(&tx, &ty, u->dest_row, u->dest_col);
    aim(m, static_cast<float>(tx), static_cast<float>(ty - missile_flight_height));
    m.draw_dx = missile_draw_offsets[u->facing].dx;
    m.draw_dy = missile_draw_offsets[u->facing].dy;
    missiles[missile_count++] = m;
    // The weapon wears last: a bow that breaks with this shot still fired it.
    if (!creature) wear_equipment(u, slot_ranged, shot_wear);
    return 1;
}

i32 missile_damage(unit* target, const missile* m) {
    pending_poison = m->poison;
    // Row 0 (the fire bane) names no creature: it never adds damage.
    const bane_entry* bane = m->bane >= 1 ? bane_row(m->bane) : nullptr;
    const i64 base = bane && bane->letter == target->kind ? bane->damage : item_type_row(m->ammo_type).value;
    i64 damage = base * m->multiplier;
    const unit* shooter = m->shooter < unit_count ? &units[m->shooter] : nullptr;
    if (shooter)
        damage = with_magic(damage, shooter->magic_damage, (shooter->magic_add_flags & magic_adds_damage) != 0);
    if (damage < 0) damage = 0;
    const i32 result = clamp_i32(damage);
    return shooter && unit_in_player_group(shooter) ? damage_dealt_by_player(result) : result;
}

i32 unit_take_missile_hit(unit* target, i32 damage, i32 hit_chance) {
    unit_recalc_stats(target);
    if (debug_mode && target == hero) return hit_avoided;
    if (random_below(101) > hit_chance) return hit_avoided;
    // Dodged when dexterity x 0.1 reaches the roll.
    if (target->attributes[attr_dexterity] >= 10 * random_below(101)) return hit_avoided;
    if (unit_in_player_group(target)) damage = damage_taken_by_player(damage);
    return unit_take_damage(target, damage);
}

void remove_missile(i32 index) {
    if (index < 0 || index >= missile_count || missile_count > missile_capacity) return;
    std::memmove(&missiles[index], &missiles[index + 1], sizeof(missile) * (missile_count - index - 1));
    --missile_count;
}

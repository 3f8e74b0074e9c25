// Missiles in flight: every tick each one ages, then flies up to eight
// sub-steps. Aimed at a map object it passes over everything until the
// object's picture covers it; aimed at units it stops at the first wall and
// hits its shooter's target when it flies over the target's cell.
#include <algorithm>
#include <cmath>

#include "data/game_state.h"
#include "data/interface_events.h"
#include "data/random.h"
#include "data/world_records.h"
#include "gfx/sprite.h"
#include "items/magic_tables.h"
#include "units/alarm.h"
#include "units/combat.h"
#include "units/missiles.h"
#include "units/movement.h"
#include "units/routines.h"
#include "units/thinking.h"
#include "units/unit_update.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/map_object_animation.h"

namespace {

// A map object a missile is aimed at: its current picture and where it is
// drawn, in map pixels.
struct object_aim {
    i32 object = -1;
    const rle_sprite8* picture = nullptr;
    i32 x = 0, y = 0;
};

// A coordinate far outside any map stands in for one no integer can hold
// (a damaged saved game): the probe then reads the map's edge.
constexpr float coordinate_limit = 1.0e6f;
i32 map_coordinate(float v) {
    if (!(v > -coordinate_limit)) return -static_cast<i32>(coordinate_limit);
    if (!(v < coordinate_limit)) return static_cast<i32>(coordinate_limit);
    return static_cast<i32>(std::trunc(v));
}

unit* shooter_of(const missile& m) { return m.shooter < unit_count ? &units[m.shooter] : nullptr; }

// A negative target is a map object only in attack mode; in a go order it
// names a ground pile, which no missile is aimed at.
bool aims_at_object(const unit* shooter) {
    return shooter && shooter->target < 0 && (shooter->mode & mode_low_nibble) == unit_mode_attack;
}

// The shooter's object target, when it can be hit: a targetable object of a
// village location. Any other object target is dropped (the shooter's target
// becomes 0) and the missile flies on as against units.
bool take_object_aim(unit* shooter, object_aim* aim) {
    const i32 object = -(shooter->target + 1);
    const i32 objects = std::clamp(map_object_count, 0, map_object_capacity);
    if (!current_village || object >= objects || !(map_objects[object].flags & object_targetable)) {
        shooter->target = 0;
        return false;
    }
    const object_frame frame = object_frame_of(object);
    aim->object = object;
    aim->picture = frame.body;
    aim->x = map_objects[object].x + frame.body_dx;
    aim->y = map_objects[object].y + frame.body_dy;
    return true;
}

bool covers(const object_aim& aim, i32 x, i32 y) {
    if (aim.picture == nullptr) return false;
    // The probe is the mouse's between ticks: lend it and give it back.
    const probe_point mouse = hit_probe;
    hit_probe = {x, y};
    const bool hit = hit_test_sprite8(aim.picture, aim.x, aim.y) != 0;
    hit_probe = mouse;
    return hit;
}

// The building of the hit object catches fire (a fire missile, 40 in 100)
// and the village's defenders turn on the shooter's group.
void strike_building(const missile& m, i32 object) {
    village& v = *current_village;
    const i32 slots = building_slot_count(v);
    for (i32 s = 0; s < slots; ++s) {
        building_slot& slot = v.slots[s];
        if (slot.type < 0 || slot.object != object) continue;
        if (m.bane == bane_incendiary && random_below(100) < missile_fire_chance) {
            // Standing with one village update left: the next one sets it burning.
            slot.state = building_standing;
            slot.timer = 1;
        }
        if (v.defenders < group_count) group_alarm(&groups[v.defenders], m.side);
        return;
    }
}

// A shot that did not hurt: a fighter without a target looks for one, anyone
// else stops what it was doing and thinks anew.
void shrug_off(unit* target) {
    if ((target->mode & mode_low_nibble) != unit_mode_attack) unit_stop(target);
    else if (target->target == 0) target->mode |= mode_replan;
}

// The missile reaches its shooter's target in the target's cell. True when
// it stops there; a target no longer able lets it fly on.
bool hit_unit(const missile& m, unit* shooter, unit* target) {
    if (!unit_in_player_group(target)) {
        if (group* band = group_of(target)) group_alarm(band, m.side);
    }
    if (!unit_is_able(target)) return false;
    const i32 damage = missile_damage(target, &m);
    const i32 result = unit_take_missile_hit(target, damage, m.hit_chance);
    if (result == hit_killed) {
        unit_slain_by(target, shooter);
        if (target == hero) panel_mode = panel_map;
    } else if (result == hit_hurt) {
        unit_set_action(target, action_hurt);
    } else {
        shrug_off(target);
    }
    if (unit_in_player_group(target)) post_member_changed(target);
    // The dead drink nothing: a killed member's balm stays in its bag.
    if (result != hit_killed) unit_drink_potions(target);
    return true;
}

// One sub-step at the probe point (x, y + 30): true when the missile ends.
bool probe_units(const missile& m, unit* shooter, i32 x, i32 y) {
    i32 row = 0, col = 0;
    pixel_to_cell(&row, &col, x, y + missile_flight_height);
    const u32 cell = cell_at(row, col);
    if (cell & cell_wall) return true;
    const i32 aimed = shooter ? shooter->target : 0;
    const i32 occupant = cell_occupant_id(cell);
    if (aimed <= 0 || occupant != aimed) return false;
    unit* target = unit_by_id(occupant);
    return target != nullptr && hit_unit(m, shooter, target);
}

// A tick of one missile; false when it is gone.
bool missile_flies_on(missile& m) {
    // A life of 0 is as spent as a life of 1.
    if (m.life <= 1) return false;
    --m.life;
    unit* shooter = shooter_of(m);
    object_aim aim;
    const bool at_object = aims_at_object(shooter) && take_object_aim(shooter, &aim);
    for (i32 step = 0; step < missile_sub_steps; ++step) {
        const i32 x = map_coordinate(m.x), y = map_coordinate(m.y);
        if (at_object) {
            if (covers(aim, x, y + missile_flight_height)) {
                strike_building(m, aim.object);
                return false;
            }
        } else if (probe_units(m, shooter, x, y)) {
            return false;
        }
        m.x += m.dx;
        m.y += m.dy;
    }
    return true;
}

}  // namespace

void missiles_update() {
    missile_count = std::clamp(missile_count, 0, missile_capacity);
    i32 i = 0;
    while (i < missile_count) {
        if (missile_flies_on(missiles[i])) ++i;
        else remove_missile(i);
    }
}

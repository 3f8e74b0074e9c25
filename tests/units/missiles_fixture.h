#pragma once
// The missile tests' world: a hero with a bow and arrows and a human of
// another group six cells east, on a clean location; generator seeds for
// the rolls of a hit, and the cells a missile passes over.
#include <gtest/gtest.h>

#include <cmath>

#include "data/random.h"
#include "data/settings.h"
#include "data/world_records.h"
#include "items/item_types.h"
#include "items/items.h"
#include "shell/keyboard.h"
#include "support/animation_fixture.h"
#include "support/location_fixture.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/animation.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/missiles.h"
#include "units/unit_update.h"
#include "units/units.h"
#include "view/map_objects.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"

namespace missile_tests {

using namespace test_support;

constexpr i32 bow = 115;           // value 80, range 10
constexpr i32 crossbow = 118;      // value 100, range 20, form 21
constexpr i32 arrows = 202;        // value 1
constexpr i32 heavy_arrows = 205;  // value 4
constexpr i32 bow_range = 10;

constexpr u8 other_group = 3;
constexpr i32 row = 40;
constexpr i32 archer_col = 60;
constexpr i32 mark_col = 66;  // six cells east of the archer

inline void set_attribute(unit* u, i32 a, u8 value) { u->base_attributes[a] = u->attributes[a] = value; }

// Seeds the generator so that the next hit comes out as asked: the hit roll
// against `chance`, then (for a hit) the dodge roll against `dexterity`.
inline void seed_rolls(i32 chance, i32 dexterity, bool hits, bool dodges = false) {
    for (u32 seed = 1;; ++seed) {
        random_seed = seed;
        const bool hit = random_below(101) <= chance;
        const bool dodge = dexterity >= 10 * random_below(101);
        if (hit == hits && (!hits || dodge == dodges)) {
            random_seed = seed;
            return;
        }
    }
}

// Seeds the generator so that the next pick below 100 is below 40 or not.
inline void seed_fire_roll(bool burns) {
    for (u32 seed = 1;; ++seed) {
        random_seed = seed;
        if ((random_below(100) < missile_fire_chance) == burns) {
            random_seed = seed;
            return;
        }
    }
}

struct map_point {
    i32 x = 0, y = 0;
};
inline map_point centre_of(i32 r, i32 c) {
    map_point p;
    cell_to_pixel(&p.x, &p.y, r, c);
    return p;
}

// The cell under a missile's probe after n sub-steps of its flight.
inline void probe_cell_after(const missile& m, i32 n, i32* r, i32* c) {
    float x = m.x, y = m.y;
    for (i32 k = 0; k < n; ++k) {
        x += m.dx;
        y += m.dy;
    }
    pixel_to_cell(r, c, static_cast<i32>(x), static_cast<i32>(y) + missile_flight_height);
}

// A line of walls across every row of the map at a column.
inline void wall_column(i32 col) {
    for (i32 r = 0; r < cell_rows; ++r) cell_at(r, col) |= cell_wall;
}

class Missiles : public ::testing::Test {
public:  // the cases' spoilers reach in
    unit* archer = nullptr;  // the hero, with a bow and arrows
    unit* mark = nullptr;    // a human of another group six cells east
    u16 bow_item = 0;
    u16 stack = 0;

    void SetUp() override {
        location_fixture::reset();
        reset_movement_world();
        difficulty = 0;
        panel_mode = panel_map;
        archer = standing_human(0, row, archer_col, dir_east);
        archer->skills[skill_bow] = 80;
        archer->weapon_choice = 1;
        archer->next_level_experience = 1000000;
        bow_item = new_item(category_ranged, bow);
        archer->equipment[slot_ranged] = bow_item;
        stack = new_ammunition(arrows, 20);
        archer->ammo = stack;
        mark = standing_human(1, row, mark_col, dir_west);
        mark->group_index = other_group;
        aim_at(archer, mark);
    }
    void TearDown() override {
        difficulty = 1;
        current_village = nullptr;
        panel_mode = panel_map;
        debug_mode = 0;
    }

    static void aim_at(unit* shooter, const unit* target) {
        shooter->target = static_cast<i16>(unit_id_of(target));
        shooter->mode = unit_mode_attack;
        shooter->dest_row = target->row;
        shooter->dest_col = target->col;
    }
    // Updates the missiles until none flies; the updates it took, or -1.
    static i32 fly_until_gone(i32 limit = 300) {
        for (i32 tick = 1; tick <= limit; ++tick) {
            missiles_update();
            if (missile_count == 0) return tick;
        }
        return -1;
    }
    // A human of another group standing where the archer's missile (the
    // first) passes after n sub-steps.
    unit* bystander_under_path(i32 index, i32 n) {
        i32 r = 0, c = 0;
        probe_cell_after(missiles[0], n, &r, &c);
        EXPECT_FALSE(r == row && (c == archer_col || c == mark_col));
        unit* u = standing_human(index, r, c, dir_west);
        u->group_index = other_group;
        return u;
    }
    // Launches the archer's arrow and lets it fly, the rolls seeded so that
    // it hits (or misses, or is dodged).
    i32 shoot_mark(bool hits, bool dodges = false) {
        EXPECT_EQ(unit_launch_missile(archer), 1);
        seed_rolls(missiles[0].hit_chance, mark->attributes[attr_dexterity], hits, dodges);
        return fly_until_gone();
    }
};

}  // namespace missile_tests

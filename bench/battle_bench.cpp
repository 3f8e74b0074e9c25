// The opening tick of a battle of 200 units against 200 on a full-size
// location: every fighter thinks (idle thinking, re-planning, target choice
// and the path search of its walk to the target) and the blows of those in
// contact with their target are rolled and taken. The missiles' flight is
// not part of it. Beside it, in the same run, the least a tick of target
// choice could cost: a plain scan of every enemy for each of the fighters.
//
// Each iteration starts from the same world (restored outside the timing),
// so every iteration makes the same decisions and the same random draws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/random.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/animation_fixture.h"
#include "support/unit_records.h"
#include "units/combat.h"
#include "units/movement.h"
#include "units/thinking.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/locations.h"

namespace {

// A group holds at most 127 members, so each army is two bands of 100,
// each band fighting the band facing it: 1 against 3, 2 against 4.
constexpr i32 band_size = 100;
constexpr i32 army_bands = 2;
constexpr i32 army_size = band_size * army_bands;
constexpr i32 bands[] = {1, 2, 3, 4};
constexpr i32 first_unit_of_band[] = {0, 100, 200, 400, 500};
constexpr i32 battle_location = 5;
constexpr i32 sword_type = 101;

struct world_copy {
    std::vector<unit> unit_records;
    std::vector<group> group_records;
    std::vector<u32> cells;
    std::vector<baseobject> item_records;
    u32 seed = 0;

    void take() {
        unit_records.assign(units, units + unit_count);
        group_records.assign(groups, groups + group_count);
        cells.assign(cell_map, cell_map + cell_count);
        item_records.assign(items, items + item_count);
        seed = random_seed;
    }
    void restore() const {
        std::memcpy(units, unit_records.data(), sizeof units);
        std::memcpy(groups, group_records.data(), sizeof groups);
        std::memcpy(cell_map, cells.data(), sizeof cell_map);
        std::memcpy(items, item_records.data(), sizeof items);
        random_seed = seed;
    }
};

// A location with a border and scattered trees.
void build_battlefield() {
    std::memset(cell_map, 0, sizeof cell_map);
    for (i32 r = 0; r < cell_rows; ++r)
        for (i32 c = 0; c < cell_cols; ++c)
            if (r < 2 || r >= cell_rows - 2 || c < 1 || c >= cell_cols - 1 || (r * 7 + c * 13) % 29 == 0)
                cell_at(r, c) |= cell_blocked;
}

// A band of swordsmen in five ranks of 20 columns from (row, col), every
// other row, alarmed against the band facing it.
void raise_band(i32 g, i32 row, i32 col) {
    const bool first_army = g <= army_bands;
    group& band = groups[g];
    band = group{};
    band.first_unit = static_cast<i16>(first_unit_of_band[g]);
    band.count = band_size;
    band.location_id = battle_location;
    band.sides = static_cast<u8>(first_army ? 0x02 : 0x04);
    band.hostility = static_cast<u8>(first_army ? 0x04 : 0x02);
    band.alarm = 1;
    band.enemy_group = static_cast<i16>(first_army ? g + army_bands : g - army_bands);
    for (i32 k = 0; k < band_size; ++k) {
        const i32 r = row + 2 * (k / 20), c = col + k % 20;
        cell_at(r, c) &= ~cell_blocked;
        unit* u = test_support::standing_human(first_unit_of_band[g] + k, r, c, first_army ? 4 : 0);
        u->group_index = static_cast<u8>(g);
        u->equipment[slot_main_hand] = test_support::new_item(category_melee, sword_type);
        u->skills[skill_sword] = 40;
    }
}

void new_battlefield() {
    test_support::reset_movement_world();
    current_location = battle_location;
    build_battlefield();
}

// The two armies face each other `gap` columns apart.
void set_up_battle(i32 gap) {
    new_battlefield();
    raise_band(1, 60, 40);
    raise_band(2, 70, 40);
    raise_band(3, 60, 60 + gap);
    raise_band(4, 70, 60 + gap);
}

// Interleaved ranks in contact: every fighter stands next to enemies.
void set_up_melee() {
    new_battlefield();
    raise_band(1, 60, 40);
    raise_band(2, 70, 40);
    raise_band(3, 61, 40);
    raise_band(4, 71, 40);
}

// The thinking of one tick as the unit update runs it, then one blow for
// every fighter whose target stands hittable next to it.
void battle_tick() {
    for (const i32 g : bands) {
        group* band = &groups[g];
        for (i32 k = 0; k < band_size; ++k) {
            unit* u = group_member(band, k);
            if (!unit_is_able(u)) continue;
            if ((u->mode & mode_low_nibble) == unit_mode_idle) unit_idle_think(band, u);
            if (u->mode & mode_replan) unit_replan(u);
        }
    }
    for (const i32 g : bands) {
        for (i32 k = 0; k < band_size; ++k) {
            unit* u = group_member(&groups[g], k);
            if (!unit_is_able(u) || !target_at_cell(u, u->dest_row, u->dest_col)) continue;
            unit* target = unit_by_id(u->target);
            const i32 damage = unit_attack_roll(target, u, hit_frame_main_hand);
            if (damage && unit_take_melee_hit(target, u, damage, hit_frame_main_hand) == hit_killed) unit_die(target);
        }
    }
}

void run_battle(benchmark::State& state) {
    world_copy start;
    start.take();
    for (auto _ : state) {
        state.PauseTiming();
        start.restore();
        ai_work_count = 0;
        state.ResumeTiming();
        battle_tick();
    }
    state.counters["path_searches"] = ai_work_count;
    state.SetItemsProcessed(state.iterations() * 2 * army_size);
}

void BM_BattleTickArmiesApproach(benchmark::State& state) {
    set_up_battle(static_cast<i32>(state.range(0)));
    run_battle(state);
}
BENCHMARK(BM_BattleTickArmiesApproach)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_BattleTickInContact(benchmark::State& state) {
    set_up_melee();
    run_battle(state);
}
BENCHMARK(BM_BattleTickInContact)->Unit(benchmark::kMillisecond);

// Baseline: each fighter scans the whole other army for the nearest enemy.
void BM_NearestEnemyScanBaseline(benchmark::State& state) {
    set_up_battle(10);
    i64 chosen = 0;
    for (auto _ : state) {
        for (const i32 g : bands) {
            const bool first_army = g <= army_bands;
            for (i32 k = 0; k < band_size; ++k) {
                const unit* u = group_member(&groups[g], k);
                i32 best = 0, best_distance = 1 << 30;
                for (i32 e = 0; e < army_size; ++e) {
                    const unit* m = &units[first_unit_of_band[first_army ? army_bands + 1 : 1] + e];
                    const i32 d = std::abs(u->row - m->row) + std::abs(u->col - m->col);
                    if (d < best_distance) best = e, best_distance = d;
                }
                chosen += best;
            }
        }
        benchmark::DoNotOptimize(chosen);
    }
    state.SetItemsProcessed(state.iterations() * 2 * army_size);
}
BENCHMARK(BM_NearestEnemyScanBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

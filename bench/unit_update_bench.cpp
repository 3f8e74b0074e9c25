// One tick of the unit update with 2000 units walking on a full-size location
// (256 x 160 cells, mostly free): long walks, planned again every 15 steps on
// the way, and walks within one searched path, which show the update's own
// work. Beside them, in the same run, two baselines: a plain pass that reads
// and writes every unit record once (the least any per-unit tick can cost),
// and one path search over a long walk (what each re-plan on the way costs).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "data/random.h"
#include "support/animation_fixture.h"
#include "support/unit_update_fixture.h"
#include "units/movement.h"
#include "units/unit_update.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/path_search.h"

namespace {

constexpr i32 walkers = unit_count;
constexpr i32 members_per_group = 125;
constexpr i32 window_ticks = 100;  // ticks measured from the same state

// How far the walkers go (cells from start to destination), whether some
// run, and how long they walk before the measured ticks start.
struct walk_plan {
    i32 least, most;
    bool runners;
    i32 warm_up_ticks;
};
// Long walks, spread over their steps and re-plans by the warm-up.
constexpr walk_plan long_walks = {60, cell_rows, true, 200};
// Walks that one searched path covers, and that last past the window.
constexpr walk_plan one_path_walks = {10, 13, false, 0};

struct saved_world {
    std::vector<unit> unit_records;
    std::vector<u32> cells;
    u32 seed = 0;
};

bool free_cell(i32 row, i32 col) { return cell_on_grid(row, col) && cell_at(row, col) == 0; }

// A mostly free map: one cell in 30 blocked.
void scatter_obstacles(std::mt19937& rng) {
    for (i32 k = 0; k < cell_count / 30; ++k) cell_map[rng() % cell_count] |= cell_blocked;
}

// Every unit stands on a free cell of its own and is sent away as the plan
// says: humans walking (and running), weapons drawn or not, and a quarter
// creatures.
void send_walkers(std::mt19937& rng, const walk_plan& plan) {
    for (i32 group_index = 0; group_index * members_per_group < walkers; ++group_index)
        test_support::place_group(group_index, group_index * members_per_group, members_per_group);
    for (i32 i = 0; i < walkers; ++i) {
        i32 row = 0, col = 0;
        do {
            row = static_cast<i32>(rng() % cell_rows);
            col = static_cast<i32>(rng() % cell_cols);
        } while (!free_cell(row, col));
        unit* u = (i % 4 == 3) ? test_support::standing_creature(i, 'A', 0, row, col)
                               : test_support::standing_human(i, row, col, static_cast<i32>(rng() % 8));
        u->group_index = static_cast<u8>(i / members_per_group);
        if (!unit_is_creature(u)) {
            const bool runs = plan.runners && i % 3 == 0;
            u->flags = static_cast<u8>((i & 1 ? unit_flag_weapons_drawn : 0) | (runs ? unit_flag_running : 0));
            u->speed_bonus = static_cast<i8>(rng() % 3);
        }
        i32 dest_row = 0, dest_col = 0;
        bool far_enough = false;
        do {
            dest_row = static_cast<i32>(rng() % cell_rows);
            dest_col = static_cast<i32>(rng() % cell_cols);
            if (!free_cell(dest_row, dest_col)) continue;
            const i32 distance = cell_distance(row, col, dest_row, dest_col);
            far_enough = distance >= plan.least && distance <= plan.most;
        } while (!far_enough);
        unit_move_to(u, dest_row, dest_col, unit_mode_move);
    }
}

saved_world save_world() {
    return {std::vector<unit>(units, units + unit_count), std::vector<u32>(cell_map, cell_map + cell_count),
            random_seed};
}

void restore_world(const saved_world& w) {
    std::memcpy(units, w.unit_records.data(), sizeof units);
    std::memcpy(cell_map, w.cells.data(), sizeof cell_map);
    random_seed = w.seed;
}

// The location after the warm-up, from which every measured window starts.
struct walking_location {
    test_support::creature_set_fixture creatures{0, 6};
    saved_world start;

    explicit walking_location(const walk_plan& plan) {
        test_support::reset_update_world();
        std::mt19937 rng(7);
        scatter_obstacles(rng);
        send_walkers(rng, plan);
        test_support::run_update_ticks(plan.warm_up_ticks);
        start = save_world();
    }
};

void run_walking_ticks(benchmark::State& state, const walk_plan& plan) {
    walking_location location(plan);
    i64 searches = 0, walking = 0, ticks = 0;
    i32 window = 0;
    for (auto _ : state) {
        if (window == window_ticks) {
            state.PauseTiming();
            restore_world(location.start);
            window = 0;
            state.ResumeTiming();
        }
        units_update();
        searches += ai_work_count;
        ++window;
        ++ticks;
    }
    for (const unit& u : units) walking += is_movement_action(u.action) ? 1 : 0;
    state.counters["searches_per_tick"] = static_cast<double>(searches) / static_cast<double>(ticks);
    state.counters["walking_at_end"] = static_cast<double>(walking);
}

void BM_UnitsUpdateTickLongWalks(benchmark::State& state) { run_walking_ticks(state, long_walks); }
BENCHMARK(BM_UnitsUpdateTickLongWalks)->Unit(benchmark::kMicrosecond);

void BM_UnitsUpdateTickWithinOnePath(benchmark::State& state) { run_walking_ticks(state, one_path_walks); }
BENCHMARK(BM_UnitsUpdateTickWithinOnePath)->Unit(benchmark::kMicrosecond);

// The floor: every record read and written once, in the update's order.
void BM_PlainPassOverUnitRecords(benchmark::State& state) {
    walking_location location(one_path_walks);
    for (auto _ : state) {
        for (group& g : groups) {
            if (g.location_id != test_support::update_location) continue;
            for (i32 k = 0; k < group_member_count(&g); ++k) {
                unit* u = group_member(&g, k);
                u->step_ticks = static_cast<u8>(u->step_ticks + u->frame);
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainPassOverUnitRecords)->Unit(benchmark::kMicrosecond);

// One walker's re-plan: a path search across the long walks' least distance.
void BM_OnePathSearchOfALongWalk(benchmark::State& state) {
    walking_location location(one_path_walks);
    for (unit& walker : units) cell_release_occupant(walker.row, walker.col, unit_id_of(&walker));
    unit u{};
    u.kind = 'A';
    u.row = 20;
    u.col = 20;
    u.dest_row = static_cast<u8>(20 + 2 * long_walks.least);
    u.dest_col = static_cast<u8>(20 + long_walks.least);
    cell_at(u.row, u.col) = cell_at(u.dest_row, u.dest_col) = 0;
    i32 steps = 0;
    for (auto _ : state) benchmark::DoNotOptimize(steps = find_path(&u));
    state.counters["steps"] = steps;
}
BENCHMARK(BM_OnePathSearchOfALongWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

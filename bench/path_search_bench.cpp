// The path search over a whole location map, for a crowd of units given
// orders, beside a plain breadth-first search over the same cells in the same
// run (unit step costs, a visited stamp per cell, stopping at the goal).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/path_search.h"

namespace {

// A start cell and a goal cell, in rows and columns of the cell map.
struct order {
    i32 row, col, dest_row, dest_col;
};

// A location: blocked borders, buildings (blocked rectangles) and scattered
// trees; about a fifth of the cells are blocked.
void build_location_map(u32 seed) {
    // A fixed seed gives the same map for the same argument, so both crowd benchmarks search the
    // same cells.
    std::mt19937 rng(seed);
    std::memset(cell_map, 0, sizeof cell_map);
    // The border is two rows at the top and bottom and one column at each side; plain assignment
    // clears every other bit of those cells.
    for (i32 r = 0; r < cell_rows; ++r)
        for (i32 c = 0; c < cell_cols; ++c)
            if (r < 2 || r >= cell_rows - 2 || c < 1 || c >= cell_cols - 1) cell_at(r, c) = cell_blocked;
    for (i32 b = 0; b < 60; ++b) {
        // Buildings start at rows 4 to 239 and columns 2 to 147, and are 6 to 17 rows high and 3
        // to 10 columns wide; those reaching past the grid are cut at its edge.
        const i32 r0 = 4 + static_cast<i32>(rng() % 236), c0 = 2 + static_cast<i32>(rng() % 146);
        const i32 h = 6 + static_cast<i32>(rng() % 12), w = 3 + static_cast<i32>(rng() % 8);
        for (i32 r = r0; r < r0 + h && r < cell_rows; ++r)
            for (i32 c = c0; c < c0 + w && c < cell_cols; ++c) cell_at(r, c) = cell_blocked;
    }
    // Random cells may repeat, so the trees block at most a twelfth of the cells.
    for (i32 i = 0; i < cell_count / 12; ++i) cell_map[rng() % cell_count] |= cell_blocked;
}

// Orders of a crowd: most within a screen (up to 40 rows and 15 columns),
// some across the map. Start and goal are walkable.
std::vector<order> crowd_orders(u32 seed, i32 count) {
    std::mt19937 rng(seed);
    std::vector<order> orders;
    // Each rejected draw is simply tried again with fresh numbers, so the list always holds
    // exactly count orders, the same ones for the same seed.
    while (static_cast<i32>(orders.size()) < count) {
        const i32 r = static_cast<i32>(rng() % cell_rows), c = static_cast<i32>(rng() % cell_cols);
        const bool far = rng() % 8 == 0;
        // A near order moves by -40 to 40 rows and -15 to 15 columns; a far one, drawn in one case
        // in eight, aims at any cell of the grid.
        const i32 dr = far ? static_cast<i32>(rng() % cell_rows) - r : static_cast<i32>(rng() % 81) - 40;
        const i32 dc = far ? static_cast<i32>(rng() % cell_cols) - c : static_cast<i32>(rng() % 31) - 15;
        const i32 r2 = r + dr, c2 = c + dc;
        if (!cell_on_grid(r2, c2) || (r == r2 && c == c2)) continue;
        // A cell with any bit set is refused as a start or a goal, not just a blocked one.
        if (cell_at(r, c) || cell_at(r2, c2)) continue;
        orders.push_back({r, c, r2, c2});
    }
    return orders;
}

// The baseline: breadth-first by steps, first found wins.
u32 bfs_stamp[cell_count];
// The direction by which each cell was first reached, read back from the goal to count the steps.
u8 bfs_code[cell_count];
u32 bfs_generation = 0;
// A cell is stamped before it is queued, so it enters at most once, and cell_count slots are
// enough.
i32 bfs_queue[cell_count];

// Returns the number of steps from start to goal, or 0 when the goal cannot be reached.
i32 plain_bfs(const order& o, u8* path) {
    ++bfs_generation;
    const i32 start = o.row * cell_cols + o.col, goal = o.dest_row * cell_cols + o.dest_col;
    i32 head = 0, tail = 0;
    bfs_queue[tail++] = start;
    bfs_stamp[start] = bfs_generation;
    bool found = false;
    while (head < tail && !found) {
        const i32 at = bfs_queue[head++];
        // Step offsets depend on the row's parity: odd rows read columns 0 and 1 of
        // direction_steps and even rows columns 2 and 3, so row 5 uses 0 and 1.
        const i32 row = at / cell_cols, col = at % cell_cols, parity = (row & 1) ? 0 : 2;
        for (i32 dir = 0; dir < direction_count && !found; ++dir) {
            const i32 r = row + direction_steps[dir][parity], c = col + direction_steps[dir][parity + 1];
            // The unsigned casts turn -1 into a huge value, so one test rejects cells off either
            // edge.
            if (static_cast<u32>(r) >= static_cast<u32>(cell_rows) || static_cast<u32>(c) >= static_cast<u32>(cell_cols))
                continue;
            const i32 next = r * cell_cols + c;
            if (bfs_stamp[next] == bfs_generation) continue;
            // The goal is accepted even when its walker bits are set; any other cell with one of
            // them set is skipped.
            if (next != goal && (cell_map[next] & walker_mask)) continue;
            bfs_stamp[next] = bfs_generation;
            bfs_code[next] = static_cast<u8>(dir);
            if (next == goal) found = true;
            else bfs_queue[tail++] = next;
        }
    }
    if (!found) return 0;
    // Walking back from the goal, each step reverses the stored direction using the parity of the
    // current row, counting one step per cell.
    i32 n = 0, r = o.dest_row, c = o.dest_col;
    while (r != o.row || c != o.col) {
        const i32 back = opposite_direction(bfs_code[r * cell_cols + c]), parity = (r & 1) ? 0 : 2;
        // The new row is held aside because the column step must still use the parity of the old
        // row.
        const i32 from_r = r + direction_steps[back][parity];
        c += direction_steps[back][parity + 1];
        r = from_r;
        ++n;
    }
    std::memset(path, path_no_step, path_slots);
    return n;
}

constexpr i32 crowd_size = 200;

void BM_FindPathCrowd(benchmark::State& state) {
    build_location_map(1);
    const std::vector<order> orders = crowd_orders(2, crowd_size);
    unit u{};
    u.kind = 'A';
    i64 steps = 0;
    for (auto _ : state) {
        for (const order& o : orders) {
            u.row = static_cast<u8>(o.row);
            u.col = static_cast<u8>(o.col);
            u.dest_row = static_cast<u8>(o.dest_row);
            u.dest_col = static_cast<u8>(o.dest_col);
            // find_path's return values are added up to give the steps per search below.
            steps += find_path(&u);
        }
        benchmark::DoNotOptimize(u.path);
    }
    state.SetItemsProcessed(state.iterations() * crowd_size);
    // For example, 10 iterations of 200 searches with 60,000 steps in all report 30 steps per
    // search.
    state.counters["steps_per_search"] = static_cast<double>(steps) / static_cast<double>(state.iterations() * crowd_size);
}
BENCHMARK(BM_FindPathCrowd);

void BM_PlainBfsCrowd(benchmark::State& state) {
    build_location_map(1);
    const std::vector<order> orders = crowd_orders(2, crowd_size);
    u8 path[path_slots];
    i64 steps = 0;
    for (auto _ : state) {
        for (const order& o : orders) steps += plain_bfs(o, path);
        benchmark::DoNotOptimize(path);
    }
    state.SetItemsProcessed(state.iterations() * crowd_size);
    state.counters["steps_per_search"] = static_cast<double>(steps) / static_cast<double>(state.iterations() * crowd_size);
}
BENCHMARK(BM_PlainBfsCrowd);

// The worst single order: across the whole open map.
void BM_FindPathAcrossOpenMap(benchmark::State& state) {
    // With every bit cleared, borders included, the search runs between opposite corners of a
    // fully open map.
    std::memset(cell_map, 0, sizeof cell_map);
    unit u{};
    u.kind = 'A';
    u.row = 0;
    u.col = 0;
    u.dest_row = 255;
    u.dest_col = 159;
    for (auto _ : state) benchmark::DoNotOptimize(find_path(&u));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindPathAcrossOpenMap);

void BM_PlainBfsAcrossOpenMap(benchmark::State& state) {
    std::memset(cell_map, 0, sizeof cell_map);
    const order o{0, 0, 255, 159};
    u8 path[path_slots];
    for (auto _ : state) benchmark::DoNotOptimize(plain_bfs(o, path));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainBfsAcrossOpenMap);

}  // namespace

// The game's path search beside the reference search on the same maps and
// the same queries in the same order: every result, every path byte, the work
// count, the generation base, the refills and what each left in its cost
// table must agree after every search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "units/unit_update.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/path_search.h"
#include "world/path_search_reference.h"

namespace {

using rng_t = std::mt19937;

i32 below(rng_t& rng, i32 n) { return static_cast<i32>(rng() % static_cast<u32>(n)); }

// Both searches start over from a fresh table: the next search refills both.
void refill_both_next() {
    path_generation_base = path_base_step;
    reference_path::path_generation_base = path_base_step;
}

// Runs one query through both searches and compares everything they leave.
// With `whole_table` the cost tables are compared cell by cell.
void search_both(const path_query& q, bool whole_table, const std::string& what) {
    u8 ours[path_slots], theirs[path_slots];
    std::memset(ours, 0x5A, sizeof ours);
    std::memset(theirs, 0x5A, sizeof theirs);
    const u32 refills = path_table_refills, reference_refills = reference_path::path_table_refills;

    const i32 work = ai_work_count;
    const i32 n = search_path(ours, q);
    const i32 our_work = ai_work_count - work;
    const i32 reference_n = reference_path::search(theirs, q);
    const i32 reference_work = ai_work_count - work - our_work;

    ASSERT_EQ(n, reference_n) << what;
    ASSERT_EQ(std::memcmp(ours, theirs, path_slots), 0) << what;
    ASSERT_EQ(our_work, reference_work) << what;
    ASSERT_EQ(path_generation_base, reference_path::path_generation_base) << what;
    ASSERT_EQ(path_table_refills - refills, reference_path::path_table_refills - reference_refills) << what;
    if (!whole_table) return;
    for (i32 row = 0; row < cell_rows; ++row) {
        for (i32 col = 0; col < cell_cols; ++col) {
            i32 cost = 0, step = 0, reference_cost = 0, reference_step = 0;
            const bool reached = path_cell_reached(row, col, &cost, &step);
            ASSERT_EQ(reached, reference_path::cell_reached(row, col, &reference_cost, &reference_step))
                << what << " cell " << row << "," << col;
            if (!reached) continue;
            ASSERT_EQ(cost, reference_cost) << what << " cell " << row << "," << col;
            ASSERT_EQ(step, reference_step) << what << " cell " << row << "," << col;
        }
    }
}

// ---- Maps ----

void open_field(rng_t&) { std::memset(cell_map, 0, sizeof cell_map); }

void scatter(rng_t& rng, u32 percent, u32 bits) {
    for (u32& cell : cell_map) cell = (rng() % 100 < percent) ? bits : 0;
}
void sparse_obstacles(rng_t& rng) { scatter(rng, 8, cell_blocked); }
void dense_obstacles(rng_t& rng) { scatter(rng, 30, cell_blocked); }
// Near the density where the open cells stop forming one region: long,
// winding ways with many cells made cheaper again and again.
void crowded_obstacles(rng_t& rng) { scatter(rng, 42, cell_blocked); }

// Buildings, trees and a blocked border, like a village.
void village(rng_t& rng) {
    std::memset(cell_map, 0, sizeof cell_map);
    for (i32 r = 0; r < cell_rows; ++r)
        for (i32 c = 0; c < cell_cols; ++c)
            if (r < 2 || r >= cell_rows - 2 || c < 1 || c >= cell_cols - 1) cell_at(r, c) = cell_blocked;
    for (i32 b = 0; b < 60; ++b) {
        const i32 r0 = 4 + below(rng, 236), c0 = 2 + below(rng, 146);
        const i32 h = 6 + below(rng, 12), w = 3 + below(rng, 8);
        for (i32 r = r0; r < r0 + h && r < cell_rows; ++r)
            for (i32 c = c0; c < c0 + w && c < cell_cols; ++c) cell_at(r, c) = cell_blocked;
    }
    for (i32 i = 0; i < cell_count / 12; ++i) cell_map[rng() % cell_count] |= cell_blocked;
}

// Corridors one cell wide carved by random walks through solid rock.
void maze(rng_t& rng) {
    for (u32& cell : cell_map) cell = cell_blocked;
    for (i32 walk = 0; walk < 40; ++walk) {
        i32 row = below(rng, cell_rows), col = below(rng, cell_cols), dir = below(rng, direction_count);
        for (i32 step = 0; step < 900; ++step) {
            cell_at(row, col) = 0;
            if (rng() % 6 == 0) dir = below(rng, direction_count);
            i32 r = 0, c = 0;
            if (step_dir(&r, &c, row, col, dir)) row = r, col = c;
            else dir = below(rng, direction_count);
        }
    }
}

// Units standing about: occupant ids in a fifth of the cells, some trees.
void crowd(rng_t& rng) {
    for (u32& cell : cell_map) {
        const u32 roll = rng() % 100;
        cell = roll < 20 ? 1 + rng() % 2000 : roll < 25 ? cell_blocked : 0;
    }
}

// Blocked cells and walls mixed, for the creature letters that pass one but
// not the other.
void walls_and_brush(rng_t& rng) {
    for (u32& cell : cell_map) {
        const u32 roll = rng() % 100;
        cell = roll < 20 ? cell_blocked : roll < 32 ? cell_wall : roll < 34 ? (cell_wall | cell_blocked) : 0;
    }
}

// Walls two rows thick every seven rows, each open at one end in turn: a way
// across takes thousands of steps, past the costs one search may use.
void serpentine(rng_t&) {
    std::memset(cell_map, 0, sizeof cell_map);
    i32 wall = 0;
    for (i32 row = 6; row + 1 < cell_rows; row += 7, ++wall) {
        for (i32 col = 0; col < cell_cols; ++col) cell_at(row, col) = cell_at(row + 1, col) = cell_blocked;
        const i32 gap = (wall % 2) ? 0 : cell_cols - 1;
        cell_at(row, gap) = cell_at(row + 1, gap) = 0;
    }
}

// ---- Queries ----

path_query walker_query(i32 row, i32 col, i32 dest_row, i32 dest_col) {
    return {row, col, dest_row, dest_col, 0, cell_blocked, walker_mask};
}

bool next_to(i32 row, i32 col, i32 goal_row, i32 goal_col) {
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        if (step_dir(&r, &c, goal_row, goal_col, dir) && r == row && c == col) return true;
    }
    return false;
}

// Rings the goal and its neighbours with cells no walker passes: the
// neighbours stay as they were, but nothing outside the ring reaches them.
void wall_in(i32 row, i32 col) {
    for (i32 dir = 0; dir < direction_count; ++dir) {
        i32 r = 0, c = 0;
        if (!step_dir(&r, &c, row, col, dir)) continue;
        for (i32 out = 0; out < direction_count; ++out) {
            i32 r2 = 0, c2 = 0;
            if (!step_dir(&r2, &c2, r, c, out) || (r2 == row && c2 == col) || next_to(r2, c2, row, col)) continue;
            cell_at(r2, c2) |= cell_blocked | cell_wall;
        }
    }
}

// A random query of one of several kinds: anywhere, close by, next to the
// start, at a unit held as the target, at a goal walled in, or off the grid;
// a quarter of them for the creature letters that pass blocked cells.
path_query random_query(rng_t& rng) {
    path_query q = walker_query(below(rng, cell_rows), below(rng, cell_cols), 0, 0);
    if (rng() % 4 == 0) {
        q.refusing_bit = cell_wall;
        q.usable_mask = wall_walker_mask;
    }
    const i32 kind = below(rng, 10);
    if (kind <= 2 || kind == 7 || kind == 8) {
        q.dest_row = below(rng, cell_rows);
        q.dest_col = below(rng, cell_cols);
    } else if (kind <= 4) {
        q.dest_row = q.row + below(rng, 41) - 20;
        q.dest_col = q.col + below(rng, 15) - 7;
    } else if (kind <= 6) {
        i32 r = q.row, c = q.col;
        step_dir(&r, &c, q.row, q.col, below(rng, direction_count));
        q.dest_row = r;
        q.dest_col = c;
    } else {
        q.dest_row = q.row + below(rng, 5) - 2;
        q.dest_col = cell_cols - 2 + below(rng, 4);
    }
    const bool on_grid = cell_on_grid(q.dest_row, q.dest_col);
    if (on_grid && kind == 7) {
        // A unit stands at the goal: mostly the walker's target.
        if (cell_occupant_id(cell_at(q.dest_row, q.dest_col)) == 0) cell_at(q.dest_row, q.dest_col) |= 1 + rng() % 2000;
        q.target = rng() % 4 ? cell_occupant_id(cell_at(q.dest_row, q.dest_col)) : 1 + below(rng, 2000);
    }
    if (on_grid && kind == 8 && !(q.dest_row == q.row && q.dest_col == q.col)) wall_in(q.dest_row, q.dest_col);
    // Most walkers stand on a cell they may use; some start from anywhere.
    if (rng() % 5 != 0) cell_at(q.row, q.col) &= ~q.usable_mask;
    if (on_grid && rng() % 4 != 0) cell_at(q.dest_row, q.dest_col) &= ~q.refusing_bit;
    return q;
}

std::string describe(const char* map, i32 seed, i32 i, const path_query& q) {
    return std::string(map) + " seed " + std::to_string(seed) + " query " + std::to_string(i) + ": " +
           std::to_string(q.row) + "," + std::to_string(q.col) + " -> " + std::to_string(q.dest_row) + "," +
           std::to_string(q.dest_col) + " target " + std::to_string(q.target) + " mask " +
           std::to_string(q.usable_mask);
}

struct map_kind {
    const char* name;
    void (*build)(rng_t&);
    i32 seeds, queries;
};

// Maps of every kind, each searched many times in a row without clearing
// anything, so that every search meets the costs the ones before it left;
// the tables are compared after every fourth search.
TEST(PathSearchDifferentialTest, AgreesWithTheReferenceOnRandomMaps) {
    const map_kind kinds[] = {
        {"open field", open_field, 2, 12},        {"sparse obstacles", sparse_obstacles, 3, 16},
        {"dense obstacles", dense_obstacles, 3, 16}, {"crowded obstacles", crowded_obstacles, 3, 16},
        {"village", village, 3, 16},              {"maze", maze, 3, 16},
        {"crowd", crowd, 3, 16},                  {"walls and brush", walls_and_brush, 3, 16},
    };
    refill_both_next();
    i32 count = 0;
    for (const map_kind& kind : kinds) {
        for (i32 seed = 1; seed <= kind.seeds; ++seed) {
            rng_t rng(static_cast<u32>(seed * 7919));
            kind.build(rng);
            for (i32 i = 0; i < kind.queries; ++i) {
                const path_query q = random_query(rng);
                search_both(q, ++count % 4 == 0, describe(kind.name, seed, i, q));
                if (HasFatalFailure()) return;
            }
        }
    }
}

// Small pockets of random clutter in a blocked map: many searches, each
// small enough for every tie and every re-queued cell to matter.
TEST(PathSearchDifferentialTest, AgreesInClutteredPockets) {
    refill_both_next();
    rng_t rng(11);
    for (i32 pocket = 0; pocket < 400; ++pocket) {
        for (u32& cell : cell_map) cell = cell_blocked;
        const i32 top = below(rng, cell_rows - 12), left = below(rng, cell_cols - 12);
        const u32 density = 15 + rng() % 30;
        for (i32 r = top; r < top + 12; ++r)
            for (i32 c = left; c < left + 12; ++c) cell_at(r, c) = (rng() % 100 < density) ? cell_blocked : 0;
        const path_query q = walker_query(top + below(rng, 12), left + below(rng, 12), top + below(rng, 12),
                                          left + below(rng, 12));
        cell_at(q.row, q.col) = 0;
        search_both(q, pocket % 16 == 0, describe("pocket", pocket, 0, q));
        if (HasFatalFailure()) return;
    }
}

// Paths so long that their costs pass the window one search may use: the
// search is run again on a fresh table, and searches after it refill.
TEST(PathSearchDifferentialTest, AgreesPastTheCostWindowAndAcrossRefills) {
    rng_t rng(3);
    serpentine(rng);
    refill_both_next();
    search_both(walker_query(0, 80, 255, 80), true, "serpentine down after a refill");
    search_both(walker_query(255, 80, 0, 80), true, "serpentine up");
    search_both(walker_query(130, 5, 250, 150), true, "serpentine elsewhere");
    search_both(walker_query(0, 80, 255, 80), true, "serpentine down again");
    search_both(walker_query(10, 10, 14, 11), true, "short search after the long ones");
    if (HasFatalFailure()) return;
    // Right after a refill the window is half as wide. Goals on either side
    // of the one whose search first runs past it: an entry at the edge of
    // the window must be judged as the reference judges it.
    bool ran_again = false, fitted = false;
    for (i32 row = 106; row <= 108; ++row) {
        for (i32 col = 156; col < cell_cols; ++col) {
            refill_both_next();
            const u32 refills = path_table_refills;
            search_both(walker_query(0, 80, row, col), false, "serpentine to " + std::to_string(row) + "," +
                                                                  std::to_string(col) + " after a refill");
            if (HasFatalFailure()) return;
            (path_table_refills - refills == 2 ? ran_again : fitted) = true;
        }
    }
    EXPECT_TRUE(ran_again && fitted) << "the goals no longer straddle the edge of the window";
    // A refill in the middle of a run of searches on a cluttered map.
    dense_obstacles(rng);
    for (i32 i = 0; i < 12; ++i) {
        if (i == 6) refill_both_next();
        const path_query q = random_query(rng);
        search_both(q, true, describe("refill run", 3, i, q));
        if (HasFatalFailure()) return;
    }
}

// The grid's corners and the middles of its edges, on rows of both parities.
struct grid_cell {
    i32 row, col;
};
constexpr grid_cell edge_cells[] = {{0, 0},     {1, 0},     {0, 159},   {1, 159},   {255, 0},  {254, 0},
                                    {255, 159}, {254, 159}, {0, 80},    {1, 81},    {255, 80}, {254, 81},
                                    {128, 0},   {129, 0},   {128, 159}, {129, 159}};

void blocked_border(rng_t& rng) {
    sparse_obstacles(rng);
    for (i32 r = 0; r < cell_rows; ++r)
        for (i32 c = 0; c < cell_cols; ++c)
            if (r < 2 || r >= cell_rows - 2 || c == 0 || c == cell_cols - 1) cell_at(r, c) |= cell_blocked;
}

// Searches from every edge and corner, to other edges and to anywhere, on open
// edges, blocked borders, clutter and crowds, for both kinds of walker and with
// some goals held by the walker's target: a step off the grid must never be
// taken, and one along it never missed.
TEST(PathSearchDifferentialTest, AgreesAtTheGridsEdgesAndCorners) {
    const map_kind kinds[] = {{"open field", open_field, 1, 0},
                              {"blocked border", blocked_border, 1, 0},
                              {"walls and brush", walls_and_brush, 1, 0},
                              {"crowd", crowd, 1, 0}};
    refill_both_next();
    rng_t rng(17);
    i32 count = 0;
    for (const map_kind& kind : kinds) {
        kind.build(rng);
        for (const grid_cell& from : edge_cells) {
            path_query q = walker_query(from.row, from.col, 0, 0);
            if (count % 2) {
                q.refusing_bit = cell_wall;
                q.usable_mask = wall_walker_mask;
            }
            const grid_cell to = edge_cells[below(rng, std::size(edge_cells))];
            q.dest_row = count % 3 ? to.row : below(rng, cell_rows);
            q.dest_col = count % 3 ? to.col : below(rng, cell_cols);
            cell_at(q.row, q.col) &= ~q.usable_mask;
            cell_at(q.dest_row, q.dest_col) &= ~(q.refusing_bit | cell_occupant);
            if (count % 4 == 1) {
                q.target = 1 + below(rng, 2000);
                cell_at(q.dest_row, q.dest_col) |= static_cast<u32>(q.target);
            }
            ++count;
            search_both(q, count % 8 == 0, describe(kind.name, 17, count, q));
            if (HasFatalFailure()) return;
        }
    }
}

// Hundreds of short searches in a row on one map, past the points where the
// search's own table is refilled: nothing an earlier search left may show.
TEST(PathSearchDifferentialTest, AgreesOverHundredsOfSearchesInARow) {
    refill_both_next();
    rng_t rng(23);
    sparse_obstacles(rng);
    for (i32 i = 0; i < 700; ++i) {
        const i32 row = below(rng, cell_rows), col = below(rng, cell_cols);
        const path_query q = walker_query(row, col, std::clamp(row + below(rng, 13) - 6, 0, cell_rows - 1),
                                          std::clamp(col + below(rng, 7) - 3, 0, cell_cols - 1));
        cell_at(q.row, q.col) = 0;
        search_both(q, i % 50 == 0, describe("short searches", 23, i, q));
        if (HasFatalFailure()) return;
    }
}

// Corridors one row high every fourth row, joined at alternate ends by a cell
// two rows down: every step of the way is a straight one, so every entry of
// the queue's n-th layer costs 14n, and the goal n steps along is reached
// while the n-th layer is expanded.
void straight_corridors(rng_t&) {
    for (u32& cell : cell_map) cell = cell_blocked;
    for (i32 row = 0; row < cell_rows; row += 4) {
        for (i32 col = 0; col < cell_cols; ++col) cell_at(row, col) = 0;
        if (row + 4 < cell_rows) cell_at(row + 2, (row / 4) % 2 ? 0 : cell_cols - 1) = 0;
    }
}

grid_cell along_corridors(i32 steps) {
    i32 row = 0, col = 0;
    for (; steps > 0; --steps) {
        const bool eastward = (row / 4) % 2 == 0;
        if (row % 4 != 0 || col == (eastward ? cell_cols - 1 : 0)) row += 2;
        else col += eastward ? 1 : -1;
    }
    return {row, col};
}

// Goals on either side of the layer whose entries first cost the whole window
// one search may use, right after a refill and with the usual window: an
// entry taken from the queue at the window's edge must be judged as the
// reference judges it, layer by layer.
TEST(PathSearchDifferentialTest, AgreesAtTheWindowsEdgeLayerByLayer) {
    rng_t rng(0);
    straight_corridors(rng);
    const path_query warm_up = walker_query(0, 0, 0, 1);
    for (const bool after_refill : {true, false}) {
        bool ran_again = false, fitted = false;
        const i32 edge = (after_refill ? 32639 : 65536) / 14;
        for (i32 steps = edge - 3; steps <= edge + 4; ++steps) {
            refill_both_next();
            if (!after_refill) search_both(warm_up, false, "a search to leave the refill behind");
            const grid_cell goal = along_corridors(steps);
            const u32 refills = path_table_refills;
            search_both(walker_query(0, 0, goal.row, goal.col), false,
                        std::to_string(steps) + " steps along the corridors");
            if (HasFatalFailure()) return;
            (path_table_refills - refills == (after_refill ? 2 : 1) ? ran_again : fitted) = true;
        }
        EXPECT_TRUE(ran_again && fitted) << "the goals no longer straddle the edge of the window";
    }
}

}  // namespace

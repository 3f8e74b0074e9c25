// The path search as it stood before its hot loop was rebuilt, kept word for
// word inside its own namespace so that a differential test can run it beside
// the game's search on the same maps and compare everything each one leaves.
#include "world/path_search_reference.h"

#include <array>
#include <cstring>

#include "units/unit_update.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

namespace reference_path {

i32 path_generation_base = path_base_start;
u32 path_table_refills = 0;

namespace {

struct cost_entry {
    i32 cost;
    u32 code;  // the step by which the search last reached the cell
};

struct queue_entry {
    u8 row;
    u8 col;
    i32 cost;  // the cell's cost when it was queued
};

// A cell is queued again each time it becomes cheaper, so the number of
// pending entries has no small bound: searches over whole maps strewn with
// obstacles keep a few thousand (about 6,400 on the worst maze we built).
// The ring holds ten times that; should a pathological map still fill it,
// the search gives up and reports no path rather than overwrite entries it
// still needs.
constexpr u32 queue_capacity = 1u << 16;

// Before the first search every byte of the table is 0x7F: higher than any
// cost a search writes.
constexpr i32 unreached_cost = 0x7F7F7F7F;
cost_entry cost_table[cell_count];
bool cost_table_filled = false;
// The lowest cost a cell can hold that the search in progress did not write:
// the previous search's base, or the fill after a refill. Costs reach it only
// on maps with paths thousands of steps long; a search that gets there can no
// longer tell an earlier search's costs from its own, and is run again on a
// fresh table.
i32 stale_cost_floor = unreached_cost;
bool cost_floor_reached = false;
queue_entry queue[queue_capacity];
u32 queue_head = 0;
u32 queue_tail = 0;
bool queue_overflowed = false;
bool goal_found = false;
i32 goal_row = 0;
i32 goal_col = 0;
u32 usable_mask = 0;
// The trace from the goal back to the start: at most one step per cell.
u8 trace[cell_count];

// Expansion order: the four diagonals of the row's parity, then west, east,
// north and south. Ties keep the first writer, so this order decides between
// equally cheap paths.
constexpr i32 expansion_order[8] = {dir_north_east, dir_north_west, dir_south_east, dir_south_west,
                                    dir_west, dir_east, dir_north, dir_south};
constexpr i32 even_row_diagonals[4] = {dir_north_west, dir_north_east, dir_south_west, dir_south_east};
constexpr i32 diagonal_cost = 10;
constexpr i32 straight_cost = 14;

void fill_cost_table() {
    std::memset(cost_table, 0x7F, sizeof cost_table);
    cost_table_filled = true;
    stale_cost_floor = unreached_cost;
}

void lower_generation_base() {
    if (!cost_table_filled) fill_cost_table();
    path_generation_base -= path_base_step;
    if (path_generation_base <= 0) {
        fill_cost_table();
        ++path_table_refills;
        path_generation_base = path_base_start;
    }
}

cost_entry& cost_at(i32 row, i32 col) { return cost_table[row * cell_cols + col]; }

// One step of an expansion, ready to apply: the offsets of the row's parity,
// the direction code and the step's cost.
struct expansion_step {
    i32 drow, dcol, code, cost;
};

constexpr expansion_step make_step(i32 dir, bool odd_row, i32 cost) {
    const i32 at = odd_row ? 0 : 2;
    return {direction_steps[dir][at], direction_steps[dir][at + 1], dir, cost};
}

constexpr std::array<expansion_step, 8> make_steps(bool odd_row) {
    std::array<expansion_step, 8> steps{};
    for (i32 i = 0; i < 8; ++i) {
        const i32 dir = (!odd_row && i < 4) ? even_row_diagonals[i] : expansion_order[i];
        steps[static_cast<u32>(i)] = make_step(dir, odd_row, i < 4 ? diagonal_cost : straight_cost);
    }
    return steps;
}

constexpr std::array<expansion_step, 8> odd_row_steps = make_steps(true);
constexpr std::array<expansion_step, 8> even_row_steps = make_steps(false);

void enqueue(i32 row, i32 col, i32 cost) {
    if (queue_tail - queue_head >= queue_capacity) {
        queue_overflowed = true;
        return;
    }
    queue[queue_tail % queue_capacity] = {static_cast<u8>(row), static_cast<u8>(col), cost};
    ++queue_tail;
}

void visit(i32 row, i32 col, i32 cost, i32 code) {
    const i32 index = row * cell_cols + col;
    cost_entry& entry = cost_table[index];
    if (row == goal_row && col == goal_col) {
        // The goal is never queued, so it is never expanded.
        if (entry.cost > cost) {
            goal_found = true;
            entry = {cost, static_cast<u32>(code)};
        }
        return;
    }
    if ((cell_map[index] & usable_mask) != 0 || goal_found || entry.cost <= cost) return;
    enqueue(row, col, cost);
    entry = {cost, static_cast<u32>(code)};
}

void expand(i32 row, i32 col, i32 cost) {
    for (const expansion_step& step : (row & 1) ? odd_row_steps : even_row_steps) {
        const i32 r = row + step.drow, c = col + step.dcol;
        if (static_cast<u32>(r) >= static_cast<u32>(cell_rows) || static_cast<u32>(c) >= static_cast<u32>(cell_cols))
            continue;
        visit(r, c, cost + step.cost, step.code);
    }
}

// Once the goal is reached nothing but the goal's own entry can change, so
// only the queued cells next to it still need expanding.
bool may_touch_goal(i32 row, i32 col) {
    const i32 dr = row - goal_row, dc = col - goal_col;
    return dr >= -2 && dr <= 2 && dc >= -1 && dc <= 1;
}

bool is_usable(i32 row, i32 col) { return (cell_at(row, col) & usable_mask) == 0; }

// The goal's neighbours are tested before any work, so that an enclosed goal
// costs almost nothing. The unit's own cell counts as usable when the goal
// holds its target, except for the diagonals of an even goal row.
bool goal_has_usable_neighbour(const path_query& q, bool goal_holds_target) {
    static constexpr i32 straight[4] = {dir_west, dir_east, dir_north, dir_south};
    static constexpr i32 diagonal[4] = {dir_north_east, dir_north_west, dir_south_east, dir_south_west};
    const bool odd_goal = (q.dest_row & 1) != 0;
    for (i32 i = 0; i < 8; ++i) {
        const i32 dir = i < 4 ? straight[i] : diagonal[i - 4];
        i32 r = 0, c = 0;
        if (!step_dir(&r, &c, q.dest_row, q.dest_col, dir)) continue;
        if (is_usable(r, c)) return true;
        const bool own_cell_allowed = goal_holds_target && (i < 4 || odd_goal);
        if (own_cell_allowed && r == q.row && c == q.col) return true;
    }
    return false;
}

// 0 when the search is refused before any work.
bool search_allowed(const path_query& q) {
    if (q.dest_row == q.row && q.dest_col == q.col) return false;
    if (!cell_on_grid(q.dest_row, q.dest_col) || !cell_on_grid(q.row, q.col)) return false;
    const u32 goal = cell_at(q.dest_row, q.dest_col);
    if (goal & q.refusing_bit) return false;
    const i32 occupant = cell_occupant_id(goal);
    if (occupant != 0 && occupant != q.target) return false;
    return goal_has_usable_neighbour(q, occupant != 0);
}

// Follows the stored steps back from the goal to the start; returns the
// number of steps, or 0 when the chain is broken.
i32 trace_back(i32 start_row, i32 start_col) {
    i32 row = goal_row, col = goal_col, n = 0;
    while (row != start_row || col != start_col) {
        if (n >= cell_count) return 0;
        const u32 code = cost_at(row, col).code;
        if (code >= direction_count) return 0;
        trace[n++] = static_cast<u8>(code);
        if (!step_dir(&row, &col, row, col, opposite_direction(static_cast<i32>(code)))) return 0;
    }
    return n;
}

// One search from the current generation base; the path is already 0xFF.
// Gives up at once when its costs reach `stale_cost_floor`.
i32 run_search(u8* path, const path_query& q) {
    goal_found = false;
    cost_floor_reached = false;
    queue_head = queue_tail = 0;
    queue_overflowed = false;
    const i32 base = path_generation_base;
    // An entry this expensive could write a cost that an older search left lower.
    const i32 expand_limit = stale_cost_floor - straight_cost;
    // The start holds the lowest cost of the search, so no neighbour queues it again.
    cost_at(q.row, q.col) = {base, 0};
    expand(q.row, q.col, base);
    while (queue_head != queue_tail && !queue_overflowed) {
        const queue_entry e = queue[queue_head % queue_capacity];
        ++queue_head;
        if (goal_found && !may_touch_goal(e.row, e.col)) continue;
        if (e.cost >= expand_limit) {
            cost_floor_reached = true;
            return 0;
        }
        expand(e.row, e.col, e.cost);
    }
    if (!goal_found || queue_overflowed) return 0;

    const i32 n = trace_back(q.row, q.col);
    const i32 written = n < path_steps_written ? n : path_steps_written;
    for (i32 i = 0; i < written; ++i) path[i] = trace[n - 1 - i];
    return n;
}

}  // namespace

i32 search_path(u8* path, const path_query& q) {
    // The goal's neighbours are judged by this search's own mask, not the last one's.
    usable_mask = q.usable_mask;
    if (!search_allowed(q)) return 0;
    goal_row = q.dest_row;
    goal_col = q.dest_col;
    std::memset(path, path_no_step, path_slots);
    ++ai_work_count;
    lower_generation_base();
    i32 n = run_search(path, q);
    if (cost_floor_reached) {
        // A fresh table and a base far below the fill leave room for any cost
        // the grid allows; the next search lowers the base to 0 and refills.
        fill_cost_table();
        ++path_table_refills;
        path_generation_base = path_base_step;
        n = run_search(path, q);
    }
    stale_cost_floor = path_generation_base;
    return n;
}

// The floor that held during the last search that ran: costs below it were
// written by that search.
i32 search_floor = unreached_cost;

i32 search(u8* path, const path_query& q) {
    const i32 floor_before = stale_cost_floor, work_before = ai_work_count;
    const u32 refills_before = path_table_refills;
    const i32 n = reference_path::search_path(path, q);
    if (ai_work_count != work_before) search_floor = path_table_refills != refills_before ? unreached_cost : floor_before;
    return n;
}

bool cell_reached(i32 row, i32 col, i32* cost_above_base, i32* step) {
    const cost_entry& entry = cost_at(row, col);
    if (entry.cost >= search_floor) return false;
    *cost_above_base = entry.cost - path_generation_base;
    *step = static_cast<i32>(entry.code);
    return true;
}

}  // namespace reference_path

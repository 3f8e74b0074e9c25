#include "world/path_search.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "units/unit_update.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"

i32 path_generation_base = path_base_start;
u32 path_table_refills = 0;

namespace {

// The cost table is laid out for the expansion loop. The grid has a border of
// two rows above and below it and one column between neighbouring rows, so
// every neighbour of a cell is a fixed index offset away, whatever the cell's
// column, and a neighbour off the grid is a border entry whose cost no step
// undercuts. Costs and steps are kept apart: the loop reads eight costs for
// every step it writes.
constexpr i32 padded_cols = cell_cols + 1;
constexpr i32 border_rows = 2;
constexpr i32 padded_count = (cell_rows + 2 * border_rows) * padded_cols + 1;
constexpr i32 first_cell_index = border_rows * padded_cols + 1;

constexpr i32 padded_index(i32 row, i32 col) { return (row + border_rows) * padded_cols + col + 1; }
// The same cell in the cell map, which has no border column.
constexpr i32 map_index(i32 padded, i32 row) { return padded - row - first_cell_index; }

constexpr i32 border_cost = INT_MIN;
// Before the first search every cell is 0x7F7F7F7F: higher than any cost a
// search writes.
constexpr i32 unreached_cost = 0x7F7F7F7F;
i32 cell_costs[padded_count];
u8 cell_steps[padded_count];  // the step by which the search last reached the cell
bool cost_table_filled = false;
// The lowest cost a cell can hold that the search in progress did not write:
// the previous search's base, or the fill after a refill. Costs reach it only
// on maps with paths thousands of steps long; a search that gets there can no
// longer tell an earlier search's costs from its own, and is run again on a
// fresh table.
i32 stale_cost_floor = unreached_cost;
bool cost_floor_reached = false;
// The floor in force during the last search that ran (tests read the table
// through it).
i32 search_floor = unreached_cost;

struct queue_entry {
    u16 at;  // padded index
    u8 row;
    i32 cost;  // the cell's cost when it was queued
};

// A cell is queued again each time it becomes cheaper, so the number of
// pending entries has no small bound: searches over whole maps strewn with
// obstacles keep a few thousand (about 6,400 on the worst maze we built).
// The ring holds ten times that; should a pathological map still fill it,
// the search gives up and reports no path rather than overwrite entries it
// still needs.
constexpr u32 queue_capacity = 1u << 16;
queue_entry queue[queue_capacity];

bool goal_found = false;
i32 goal_row = 0;
i32 goal_col = 0;
i32 goal_at = 0;
u32 usable_mask = 0;
// The cost an unusable cell met by the search gets: below every cost the
// search writes, so the loop never looks at the cell again, and not below the
// base, so later searches take it for one they have not reached.
i32 unusable_cost = 0;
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

// One step of an expansion, ready to apply: the index offset and row offset
// of the row's parity, the step's cost and its direction code.
struct expansion_step {
    i32 offset, drow, cost, code;
};

constexpr expansion_step make_step(i32 dir, bool odd_row, i32 cost) {
    const i32 at = odd_row ? 0 : 2;
    const i32 drow = direction_steps[dir][at], dcol = direction_steps[dir][at + 1];
    return {drow * padded_cols + dcol, drow, cost, dir};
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

void fill_cost_table() {
    std::fill(std::begin(cell_costs), std::end(cell_costs), border_cost);
    for (i32 row = 0; row < cell_rows; ++row)
        std::fill_n(cell_costs + padded_index(row, 0), cell_cols, unreached_cost);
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

void reach(i32 at, i32 cost, i32 code) {
    cell_costs[at] = cost;
    cell_steps[at] = static_cast<u8>(code);
}

// What the expansion loop needs at hand, kept in locals while it runs: the
// stores into the step table could otherwise alias every global it reads.
struct flood {
    u32 head, tail;
    bool overflowed;
    i32 goal_at;
    u32 usable_mask;
    i32 unusable_cost;
};

void enqueue(flood& f, i32 at, i32 row, i32 cost) {
    if (f.tail - f.head >= queue_capacity) [[unlikely]] {
        f.overflowed = true;
        return;
    }
    queue[f.tail % queue_capacity] = {static_cast<u16>(at), static_cast<u8>(row), cost};
    ++f.tail;
}

// One neighbour of an expanded cell while the goal is not reached: the step
// reaches it when it makes it cheaper and, unless it is the goal, queues it.
// Only a neighbour that passes the cost test has its cell looked at: about
// one in eight does, so the loop is laid out for the test to fail. True when
// the goal was reached: no other cell is written after that.
//
// The two parities differ only in the columns and codes of the diagonals,
// by a fixed amount; adding that amount times the row's parity spares the
// loop a branch on the parity, which follows no pattern it could learn.
template <u32 k>
[[gnu::always_inline]] inline bool visit(flood& f, const queue_entry& e, i32* costs_here, i32 odd_row) {
    constexpr expansion_step even = even_row_steps[k], odd = odd_row_steps[k];
    const i32 cost = e.cost + even.cost;
    const i32 offset = even.offset + odd_row * (odd.offset - even.offset);
    i32& neighbour_cost = costs_here[offset];
    if (neighbour_cost <= cost) [[likely]]
        return false;
    const i32 at = e.at + offset;
    const i32 code = even.code + odd_row * (odd.code - even.code);
    if (at == f.goal_at) [[unlikely]] {
        reach(at, cost, code);
        return true;
    }
    const i32 row = e.row + even.drow;
    if (cell_map[map_index(at, row)] & f.usable_mask) [[unlikely]] {
        neighbour_cost = f.unusable_cost;
        return false;
    }
    reach(at, cost, code);
    enqueue(f, at, row, cost);
    return false;
}

// Expands a queued cell while the goal is not reached, in expansion order;
// true when it reached the goal.
[[gnu::always_inline]] inline bool expand(flood& f, const queue_entry& e) {
    i32* const here = cell_costs + e.at;
    const i32 odd_row = e.row & 1;
    return visit<0>(f, e, here, odd_row) || visit<1>(f, e, here, odd_row) || visit<2>(f, e, here, odd_row) ||
           visit<3>(f, e, here, odd_row) || visit<4>(f, e, here, odd_row) || visit<5>(f, e, here, odd_row) ||
           visit<6>(f, e, here, odd_row) || visit<7>(f, e, here, odd_row);
}

// Once the goal is reached nothing but the goal's own entry can change, so
// only the queued cells next to it still need expanding.
bool may_touch_goal(const queue_entry& e) {
    const i32 dr = e.row - goal_row, dc = e.at - goal_at - dr * padded_cols;
    return dr >= -2 && dr <= 2 && dc >= -1 && dc <= 1;
}

void lower_goal_from(const queue_entry& e) {
    const expansion_step* step = (e.row & 1) ? odd_row_steps.data() : even_row_steps.data();
    for (i32 k = 0; k < 8; ++k, ++step) {
        if (e.at + step->offset != goal_at) continue;
        const i32 cost = e.cost + step->cost;
        if (cell_costs[goal_at] > cost) reach(goal_at, cost, step->code);
        return;
    }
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
        const u32 code = cell_steps[padded_index(row, col)];
        if (code >= direction_count) return 0;
        trace[n++] = static_cast<u8>(code);
        if (!step_dir(&row, &col, row, col, opposite_direction(static_cast<i32>(code)))) return 0;
    }
    return n;
}

// Expands the queue in order until the goal is reached or the queue runs
// dry; false when an entry reaches `expand_limit`. No entry may be skipped,
// however far from the goal: the first writer keeps a tie, the queue's order
// is the order of the writes before it, and the ring's limit counts every
// entry, so each one can change the path found.
bool expand_until_goal(flood& shared, i32 expand_limit) {
    flood f = shared;
    bool within_floor = true;
    while (f.head != f.tail && !f.overflowed) {
        const queue_entry e = queue[f.head % queue_capacity];
        ++f.head;
        if (e.cost >= expand_limit) [[unlikely]] {
            within_floor = false;
            break;
        }
        if (expand(f, e)) [[unlikely]] {
            goal_found = true;
            break;
        }
    }
    shared = f;
    return within_floor;
}

// The entries queued before the goal was reached, expanded in order with the
// costs stored in them; false when one next to the goal reaches `expand_limit`.
bool expand_towards_goal(flood& f, i32 expand_limit) {
    while (f.head != f.tail && !f.overflowed) {
        const queue_entry e = queue[f.head % queue_capacity];
        ++f.head;
        if (!may_touch_goal(e)) continue;
        if (e.cost >= expand_limit) return false;
        lower_goal_from(e);
    }
    return true;
}

// One search from the current generation base; the path is already 0xFF.
// Gives up at once when its costs reach `stale_cost_floor`.
i32 run_search(u8* path, const path_query& q) {
    goal_found = false;
    cost_floor_reached = false;
    search_floor = stale_cost_floor;
    const i32 base = path_generation_base;
    unusable_cost = base + 1;
    flood f{0, 0, false, goal_at, usable_mask, unusable_cost};
    // An entry this expensive could write a cost that an older search left lower.
    const i32 expand_limit = stale_cost_floor - straight_cost;
    // The start holds the lowest cost of the search, so no neighbour queues it again.
    const i32 start = padded_index(q.row, q.col);
    reach(start, base, 0);
    if (expand(f, {static_cast<u16>(start), static_cast<u8>(q.row), base})) goal_found = true;
    const bool within_floor = goal_found ? expand_towards_goal(f, expand_limit)
                                         : expand_until_goal(f, expand_limit) && expand_towards_goal(f, expand_limit);
    if (!within_floor) {
        cost_floor_reached = true;
        return 0;
    }
    if (!goal_found || f.overflowed) return 0;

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
    goal_at = padded_index(goal_row, goal_col);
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

bool path_cell_reached(i32 row, i32 col, i32* cost_above_base, i32* step) {
    const i32 at = padded_index(row, col);
    const i32 cost = cell_costs[at];
    if (cost >= search_floor || cost == unusable_cost) return false;
    *cost_above_base = cost - path_generation_base;
    *step = cell_steps[at];
    return true;
}

static path_query query_of(const unit* u, u32 refusing_bit, u32 mask) {
    return {u->row, u->col, u->dest_row, u->dest_col, u->target, refusing_bit, mask};
}

i32 find_path(unit* u) { return search_path(u->path, query_of(u, cell_blocked, walker_mask)); }

i32 find_path_ir(unit* u) { return search_path(u->path, query_of(u, cell_wall, wall_walker_mask)); }

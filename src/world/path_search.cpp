#include "world/path_search.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "units/unit_update.h"
#include "units/units.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/path_steps.h"

i32 path_generation_base = path_base_start;
u32 path_table_refills = 0;

namespace {

// ---- The generation base ----
//
// Costs are counted from the generation base, and a search whose costs reach
// the base an earlier search used starts again on a fresh table. The table
// below keeps stamps of its own and never mistakes an earlier search's costs
// for the current one's, so only the count is kept here: the base, the
// refills, and whether a search ran past the costs it may use.

constexpr i32 unreached_cost = 0x7F7F7F7F;
bool generation_started = false;
// The lowest cost a cell could hold that the search in progress did not
// write: the previous search's base, or the fill after a refill.
i32 stale_cost_floor = unreached_cost;
// The base the last search counted its costs from.
i32 last_search_base = 0;

void count_refill() {
    generation_started = true;
    stale_cost_floor = unreached_cost;
}

void lower_generation_base() {
    if (!generation_started) count_refill();
    path_generation_base -= path_base_step;
    if (path_generation_base <= 0) {
        count_refill();
        ++path_table_refills;
        path_generation_base = path_base_start;
    }
}

// The costs one search may use before an older search's could undercut them.
u32 cost_window() {
    const i64 window = static_cast<i64>(stale_cost_floor) - path_generation_base - path_straight_cost;
    return static_cast<u32>(std::clamp<i64>(window, 0, INT_MAX));
}

// ---- The cost table and the queue ----

// A cell is queued again each time it becomes cheaper, so the number of
// pending entries has no small bound: searches over whole maps strewn with
// obstacles keep a few thousand (about 6,400 on the worst maze we built).
// The ring holds ten times that; should a pathological map still fill it,
// the search gives up and reports no path rather than overwrite entries it
// still needs.
constexpr u32 queue_capacity = 1u << 16;
constexpr u32 queue_mask = queue_capacity - 1;
// The cost table and the queue: the queued cells and, apart, the cost word
// each had when it was queued. Kept together, so that one register reaches
// them all.
struct search_storage {
    u32 costs[path_table_words];
    u32 cells[queue_capacity];
    u32 words[queue_capacity];
};
search_storage work;

// Each search stamps its costs from a base of its own, a window below the
// last one's, so whatever an earlier search left is dearer than anything the
// current one writes. A window holds any cost: a cell is only ever reached by
// a path that does not pass a cell twice, at most 14 a step.
constexpr u32 stamp_window = 1u << 20;
constexpr u32 stamp_top = 1u << 28;
static_assert(static_cast<u64>(cell_count) * path_straight_cost < stamp_window);
u32 stamp_base = 0;  // of the search that ran last; 0 before the first
constexpr u32 border_word = 0;
constexpr u32 unreached_word = UINT_MAX;

void fill_cost_table() {
    std::fill(std::begin(work.costs), std::end(work.costs), border_word);
    for (i32 row = 0; row < cell_rows; ++row)
        std::fill_n(work.costs + path_table_index(row, 0), cell_cols, unreached_word);
    // The first window ends below the stamp of an unreached cell.
    stamp_base = stamp_top - stamp_window;
}

void lower_stamp_base() {
    if (stamp_base <= stamp_window) fill_cost_table();
    stamp_base -= stamp_window;
}

// ---- The flood ----

// What the loop needs at hand, kept in locals while it runs.
struct flood {
    u32 head, tail;
    bool overflowed;
    bool floor_reached;
    u32 floor_stamp;  // an entry costing this or more has run past the window
    u32 goal_at;
    u32 usable_mask;
    u32 unusable_word;  // what an unusable cell met by the search gets
};

// An entry taken from the queue that costs as much as the window or more:
// the search would have started again on a fresh table, which this table
// always is, so it goes on and only the count changes.
void judge_against_window(flood& f, u32 word) {
    if ((word >> path_cost_shift) < f.floor_stamp) return;
    f.floor_reached = true;
    f.floor_stamp = UINT_MAX;
}

// A step that makes a neighbour cheaper: the goal is written (and ends the
// flood), an unusable cell is marked so that no later step looks at it again,
// any other cell is written and queued. `checked` when the ring may fill.
template <bool checked>
[[gnu::always_inline]] inline bool reach(flood& f, u32 cell, u32 word) {
    const u32 at = cell & 0xFFFF;
    if (at == f.goal_at) [[unlikely]] {
        work.costs[at] = word;
        return true;
    }
    if (cell_map[cell >> 16] & f.usable_mask) [[unlikely]] {
        work.costs[at] = f.unusable_word;
        return false;
    }
    work.costs[at] = word;
    if (checked && f.tail - f.head >= queue_capacity) {
        f.overflowed = true;
        return false;
    }
    work.cells[f.tail & queue_mask] = cell;
    work.words[f.tail & queue_mask] = word;
    ++f.tail;
    return false;
}

// The step in expansion position k from the cell `here` (the second and
// fourth diagonals from the cell `beside` it); true when it reached the goal.
template <i32 k, bool checked>
[[gnu::always_inline]] inline bool visit(flood& f, const u32* here, const u32* beside, u32 cell, u32 test, u32 base,
                                         u32 odd) {
    constexpr bool from_beside = k == 1 || k == 3;
    constexpr i32 offset = path_steps_of[0].step[k].offset - (from_beside ? path_beside(false) : 0);
    if ((from_beside ? beside : here)[offset] <= test) [[likely]]
        return false;
    // Only the diagonals depend on the parity.
    const path_step& step = path_steps_of[k >= 4 ? 0 : odd].step[k];
    return reach<checked>(f, cell + step.queued_offset, base + step.word);
}

// Expands a cell with the cost it was queued with: its eight neighbours in
// expansion order; true when the goal was reached.
template <bool checked>
[[gnu::always_inline]] inline bool expand_in_order(flood& f, u32 cell, u32 word) {
    const u32 odd = (word & path_parity_bit) != 0;
    const u32* here = work.costs + (cell & 0xFFFF);
    const u32* beside = here + path_beside(false) - 2 * static_cast<i32>(odd);
    const u32 base = word & ~path_step_bits;
    const u32 diagonal_test = (word | path_low_bits) + path_word_of_cost(path_diagonal_cost);
    const u32 straight_test = (word | path_low_bits) + path_word_of_cost(path_straight_cost);
    return visit<0, checked>(f, here, beside, cell, diagonal_test, base, odd) ||
           visit<1, checked>(f, here, beside, cell, diagonal_test, base, odd) ||
           visit<2, checked>(f, here, beside, cell, diagonal_test, base, odd) ||
           visit<3, checked>(f, here, beside, cell, diagonal_test, base, odd) ||
           visit<4, checked>(f, here, beside, cell, straight_test, base, odd) ||
           visit<5, checked>(f, here, beside, cell, straight_test, base, odd) ||
           visit<6, checked>(f, here, beside, cell, straight_test, base, odd) ||
           visit<7, checked>(f, here, beside, cell, straight_test, base, odd);
}

// Expands a queued cell with the cost it was queued with; true when the goal
// was reached. Only the steps its arrival left are tested, read from a table
// by that arrival rather than branched on; when the step straight ahead is
// the only one that makes its cell cheaper (most often) or none does, that is
// all; any other case is left to the expansion in order, which tests again.
template <bool checked>
[[gnu::always_inline]] inline bool expand(flood& f, u32 cell, u32 word) {
    const u32 arrival = word & path_low_bits;
    const path_tests_table& left = path_tests_after;
    const u32* here = work.costs + (cell & 0xFFFF);
    const u32 straight_test = (word | path_low_bits) + path_word_of_cost(path_straight_cost);
    const u32 diagonal_test = (word | path_low_bits) + path_word_of_cost(path_diagonal_cost);
    if (here[left.straight[0][arrival]] > straight_test || here[left.straight[1][arrival]] > straight_test ||
        here[left.diagonal[0][arrival]] > diagonal_test || here[left.diagonal[1][arrival]] > diagonal_test) [[unlikely]]
        return expand_in_order<checked>(f, cell, word);
    if (here[left.ahead[arrival]] <= straight_test) return false;
    return reach<checked>(f, cell + left.queued_ahead[arrival], (word & ~path_step_bits) + left.word_ahead[arrival]);
}

// Expands the queue up to `layer_end`; true when the goal was reached.
// `careful` when the ring may fill in this layer or an entry may run past
// the window.
template <bool careful>
bool expand_layer(flood& shared, u32 layer_end) {
    flood f = shared;
    while (f.head != layer_end) {
        // The entries up to the layer's end or the ring's, whichever comes first.
        const u32 start = f.head, first = start & queue_mask;
        const u32 count = std::min(layer_end - start, queue_capacity - first);
        const u32* cells = work.cells + first;
        const u32* words = work.words + first;
        for (u32 i = 0; i < count; ++i) {
            // The ring's limit counts pending entries: the one taken is no longer.
            if (careful) f.head = start + i + 1;
            const u32 cell = cells[i], word = words[i];
            if (careful) judge_against_window(f, word);
            if (expand<careful>(f, cell, word)) [[unlikely]] {
                f.head = start + i + 1;
                shared = f;
                return true;
            }
            if (careful && f.overflowed) {
                shared = f;
                return false;
            }
        }
        f.head = start + count;
    }
    shared = f;
    return false;
}

// Expands the queue in order until the goal is reached, the queue runs dry
// or the ring is full; true when the goal was reached. No entry may be
// skipped, however far from the goal: the first writer keeps a tie, the
// queue's order is the order of the writes before it, and the ring's limit
// counts every entry, so each one can change the path found.
//
// The queue is taken a layer at a time: the entries queued while the layer
// before was expanded. A layer can queue at most eight entries for each of
// its own, and an entry of layer n costs at most 14n, so most layers need
// neither the ring's limit nor the window checked entry by entry.
bool expand_until_goal(flood& f, u32 window) {
    for (u32 layer = 1; f.head != f.tail && !f.overflowed; ++layer) {
        const u32 layer_end = f.tail, pending = f.tail - f.head;
        const bool careful = pending > queue_capacity / 8 || static_cast<u64>(layer) * path_straight_cost >= window;
        if (careful ? expand_layer<true>(f, layer_end) : expand_layer<false>(f, layer_end)) return true;
    }
    return false;
}

// ---- After the goal is reached ----

i32 goal_row = 0;
i32 goal_col = 0;

// Nothing but the goal's own word can change now, so only the queued cells
// near it still need expanding (and judging against the window).
bool may_touch_goal(u32 cell) {
    const i32 at = static_cast<i32>(cell >> 16), dr = at / cell_cols - goal_row, dc = at % cell_cols - goal_col;
    return dr >= -2 && dr <= 2 && dc >= -1 && dc <= 1;
}

void lower_goal_from(const flood& f, u32 cell, u32 word) {
    for (const path_step& step : path_steps_of[(word & path_parity_bit) != 0].step) {
        if ((cell & 0xFFFF) + step.offset != f.goal_at) continue;
        const u32 base = word & ~path_step_bits;
        if (work.costs[f.goal_at] > (base & ~path_parity_bit) + step.test) work.costs[f.goal_at] = base + step.word;
        return;
    }
}

// The entries queued before the goal was reached, expanded in order with the
// costs stored in them.
void expand_towards_goal(flood& f) {
    while (f.head != f.tail) {
        const u32 slot = f.head++ & queue_mask;
        const u32 cell = work.cells[slot], word = work.words[slot];
        if (!may_touch_goal(cell)) continue;
        judge_against_window(f, word);
        lower_goal_from(f, cell, word);
    }
}

// The flood from the unit's cell; true when the goal was reached.
bool flood_from(const path_query& q, flood& f) {
    const u32 unit_cell = path_queued_cell(q.row, q.col);
    const u32 start_word = path_word_of_cost(stamp_base) | ((q.row & 1) ? path_parity_bit : 0);
    const u32 window = std::min(cost_window(), stamp_window);
    f.floor_stamp = stamp_base + window;
    f.goal_at = static_cast<u32>(path_table_index(q.dest_row, q.dest_col));
    f.usable_mask = q.usable_mask;
    f.unusable_word = path_word_of_cost(stamp_base + 1);
    // The start holds the lowest cost of the search, so no neighbour queues it again.
    work.costs[unit_cell & 0xFFFF] = start_word;
    bool found = expand_in_order<false>(f, unit_cell, start_word);
    if (!found) found = expand_until_goal(f, window);
    if (found && !f.overflowed) expand_towards_goal(f);
    return found;
}

// ---- Refusals and the trace back ----

u32 usable_mask = 0;
// The trace from the goal back to the start: at most one step per cell.
u8 trace[cell_count];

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
        const u32 code = work.costs[path_table_index(row, col)] & path_step_bits;
        trace[n++] = static_cast<u8>(code);
        if (!step_dir(&row, &col, row, col, opposite_direction(static_cast<i32>(code)))) return 0;
    }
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
    lower_stamp_base();
    flood f{};
    const bool found = flood_from(q, f);
    if (f.floor_reached) {
        // Counted as a fresh table and a base far below the fill, which leave
        // room for any cost the grid allows; the next search lowers the base
        // to 0 and refills.
        count_refill();
        ++path_table_refills;
        path_generation_base = path_base_step;
    }
    stale_cost_floor = path_generation_base;
    last_search_base = path_generation_base;
    if (!found || f.overflowed) return 0;

    const i32 n = trace_back(q.row, q.col);
    const i32 written = n < path_steps_written ? n : path_steps_written;
    for (i32 i = 0; i < written; ++i) path[i] = trace[n - 1 - i];
    return n;
}

bool path_cell_reached(i32 row, i32 col, i32* cost_above_base, i32* step) {
    if (stamp_base == 0) return false;
    const u32 word = work.costs[path_table_index(row, col)];
    const u32 stamp = word >> path_cost_shift;
    if (stamp < stamp_base || stamp - stamp_base >= stamp_window || stamp == stamp_base + 1) return false;
    // Counted from the base as it stands now, which may have been moved since.
    *cost_above_base = static_cast<i32>(last_search_base + static_cast<i64>(stamp - stamp_base) - path_generation_base);
    *step = static_cast<i32>(word & path_step_bits);
    return true;
}

static path_query query_of(const unit* u, u32 refusing_bit, u32 mask) {
    return {u->row, u->col, u->dest_row, u->dest_col, u->target, refusing_bit, mask};
}

i32 find_path(unit* u) { return search_path(u->path, query_of(u, cell_blocked, walker_mask)); }

i32 find_path_ir(unit* u) { return search_path(u->path, query_of(u, cell_wall, wall_walker_mask)); }

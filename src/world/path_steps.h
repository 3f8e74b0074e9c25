#pragma once
// The path search's cost table and the steps between its words, worked out
// once at compile time: where each neighbour of a cell lies in the table,
// what a step adds to a cost word, and which steps can still make a
// neighbour cheaper after the step a cell was reached by. Only the path
// search reads these.
#include "base/types.h"
#include "world/cell_map.h"
#include "world/geometry.h"

// ---- The cost table ----
//
// One 32-bit word per cell: the cost in the high 28 bits, then the parity of
// the cell's row and the code of the step by which the search last reached
// the cell. A word compares like its cost, so one comparison tests a step and
// one store records it.
//
// The table has a border of two rows above and below the grid and one column
// between neighbouring rows, so every neighbour of a cell is a fixed offset
// away whatever its column, and a neighbour off the grid is a border word (0,
// below every cost) that no step can make cheaper.
constexpr i32 path_row_words = cell_cols + 1;
constexpr i32 path_table_words = (cell_rows + 4) * path_row_words + 1;
constexpr i32 path_table_index(i32 row, i32 col) { return (row + 2) * path_row_words + col + 1; }
static_assert(path_table_words <= 0x10000, "a cell's index fits 16 bits");

constexpr u32 path_cost_shift = 4;
constexpr u32 path_parity_bit = 8;
constexpr u32 path_step_bits = 7;
constexpr u32 path_low_bits = 15;
constexpr u32 path_word_of_cost(u32 cost) { return cost << path_cost_shift; }

constexpr i32 path_diagonal_cost = 10;
constexpr i32 path_straight_cost = 14;

// A queued cell is its table index in the low 16 bits and its cell map index
// in the high 16: one addition takes both to a neighbour.
constexpr u32 path_queued_cell(i32 row, i32 col) {
    return static_cast<u32>(path_table_index(row, col)) | static_cast<u32>(row * cell_cols + col) << 16;
}

// ---- Steps ----

// Expansion order: the four diagonals of the row's parity, then west, east,
// north and south. Ties keep the first writer, so this order decides between
// equally cheap paths.
constexpr i32 path_odd_row_order[8] = {dir_north_east, dir_north_west, dir_south_east, dir_south_west,
                                       dir_west,       dir_east,       dir_north,      dir_south};
constexpr i32 path_even_row_order[8] = {dir_north_west, dir_north_east, dir_south_west, dir_south_east,
                                        dir_west,       dir_east,       dir_north,      dir_south};

constexpr i32 path_step_row(bool odd, i32 dir) { return direction_steps[dir][odd ? 0 : 2]; }
constexpr i32 path_step_col(bool odd, i32 dir) { return direction_steps[dir][odd ? 1 : 3]; }
constexpr i32 path_order_position(bool odd, i32 dir) {
    for (i32 k = 0; k < 8; ++k)
        if ((odd ? path_odd_row_order[k] : path_even_row_order[k]) == dir) return k;
    return -1;
}

// One step from a cell of a given parity, ready to apply.
struct path_step {
    i32 offset;         // in the table
    u32 queued_offset;  // added to a queued cell
    u32 test;           // added to the cost word's base: a word above this is dearer
    u32 word;           // added to the base of the word (cost and parity): the word the step writes
};

constexpr path_step path_make_step(bool odd, i32 dir) {
    const i32 drow = path_step_row(odd, dir), dcol = path_step_col(odd, dir);
    const u32 cost = (dir & 1) ? path_diagonal_cost : path_straight_cost;
    // A diagonal changes the row's parity, a straight step keeps it.
    const u32 parity_change = (drow & 1) ? (odd ? 0u - path_parity_bit : path_parity_bit) : 0u;
    const i32 offset = drow * path_row_words + dcol;
    return {offset, static_cast<u32>(offset + (drow * cell_cols + dcol) * 0x10000),
            path_word_of_cost(cost) | path_low_bits, path_word_of_cost(cost) + parity_change + static_cast<u32>(dir)};
}

struct path_parity_steps {
    path_step step[8];  // in expansion order
};

constexpr path_parity_steps path_make_parity_steps(bool odd) {
    path_parity_steps p{};
    for (i32 k = 0; k < 8; ++k) p.step[k] = path_make_step(odd, odd ? path_odd_row_order[k] : path_even_row_order[k]);
    return p;
}

// Index 0 for even rows, 1 for odd rows.
inline constexpr path_parity_steps path_steps_of[2] = {path_make_parity_steps(false), path_make_parity_steps(true)};

// The straight steps (the last four) are the same from either parity.
constexpr bool path_straight_steps_agree() {
    for (i32 k = 4; k < 8; ++k) {
        const path_step &even = path_steps_of[0].step[k], &odd = path_steps_of[1].step[k];
        if (even.offset != odd.offset || even.queued_offset != odd.queued_offset || even.word != odd.word) return false;
    }
    return true;
}
static_assert(path_straight_steps_agree());

// In the table the two parities differ only in the column the second and
// fourth diagonals lie in, on the far side of the row's shift: the first and
// third lie just above and below the cell, the second and fourth just above
// and below the cell beside it. An expansion reads the same places for both
// parities with only that column chosen by the parity, which follows no
// pattern a processor could learn to branch on.
constexpr i32 path_beside(bool odd) { return odd ? -1 : 1; }
constexpr bool path_diagonals_follow_one_pattern(bool odd) {
    const path_parity_steps& p = path_steps_of[odd ? 1 : 0];
    return p.step[0].offset == -path_row_words && p.step[1].offset == path_beside(odd) - path_row_words &&
           p.step[2].offset == path_row_words && p.step[3].offset == path_beside(odd) + path_row_words;
}
static_assert(path_diagonals_follow_one_pattern(false) && path_diagonals_follow_one_pattern(true));

// ---- What a step leaves to test ----
//
// A queued cell was reached by a step from a neighbour, whose expansion came
// first and left every usable cell around that neighbour at most 14 dearer
// than the neighbour's cost: the cells it tested it wrote or found so, and
// the ones it did not test lie next to its own predecessor, which left them
// at most 14 dearer than itself, and that is 10 or more cheaper still. Any
// step from the queued cell into the neighbour or a cell next to it comes to
// at least 20 more than the neighbour's cost, so it can make nothing cheaper:
// after a straight step five neighbours are left to test, after a diagonal
// three. (Once the goal is reached nothing but the goal is written, and the
// queue is then judged step by step.)

constexpr bool path_cells_touch(i32 row1, i32 col1, i32 row2, i32 col2) {
    if (row1 == row2 && col1 == col2) return true;
    const bool odd = (row1 & 1) != 0;
    for (i32 dir = 0; dir < direction_count; ++dir)
        if (row1 + path_step_row(odd, dir) == row2 && col1 + path_step_col(odd, dir) == col2) return true;
    return false;
}

constexpr bool path_step_may_be_cheaper(bool odd, i32 reached_by, i32 dir) {
    const i32 row = 10 + (odd ? 1 : 0), col = 10, back = (reached_by + 4) % direction_count;
    return !path_cells_touch(row + path_step_row(odd, back), col + path_step_col(odd, back),
                             row + path_step_row(odd, dir), col + path_step_col(odd, dir));
}

// Of the steps left, the one straight ahead (after a diagonal, the one
// straight north or south) is nearly always the one that makes its cell
// cheaper, and the others nearly never.
constexpr i32 path_straight_ahead(i32 reached_by) {
    if ((reached_by & 1) == 0) return reached_by;
    return (reached_by == dir_north_west || reached_by == dir_north_east) ? dir_north : dir_south;
}

// The tests left after a step, read by the parity of the cell's row and the
// step's code (the low bits of the cost word). An unused test reads the cell
// itself, which is never dearer than its own cost. Each field is an array of
// its own, so that the code bits index every field alike.
struct path_tests_table {
    i64 ahead[16];        // a straight step
    i64 straight[2][16];  // the other straight steps left
    i64 diagonal[2][16];  // the diagonal steps left
    u32 queued_ahead[16];
    u32 word_ahead[16];
};

constexpr void path_add_tests_left(path_tests_table& t, u32 i) {
    const bool odd = (i & path_parity_bit) != 0;
    const i32 reached_by = static_cast<i32>(i & path_step_bits);
    const i32 ahead = path_straight_ahead(reached_by);
    const path_step& ahead_step = path_steps_of[odd ? 1 : 0].step[path_order_position(odd, ahead)];
    t.ahead[i] = ahead_step.offset;
    t.queued_ahead[i] = ahead_step.queued_offset;
    t.word_ahead[i] = ahead_step.word;
    i32 straights = 0, diagonals = 0;
    for (i32 k = 0; k < 8; ++k) {
        const i32 dir = odd ? path_odd_row_order[k] : path_even_row_order[k];
        if (dir == ahead || !path_step_may_be_cheaper(odd, reached_by, dir)) continue;
        const i64 offset = path_steps_of[odd ? 1 : 0].step[k].offset;
        if (dir & 1) t.diagonal[diagonals++][i] = offset;
        else t.straight[straights++][i] = offset;
    }
}

constexpr path_tests_table path_make_tests_table() {
    path_tests_table table{};
    for (u32 i = 0; i < 16; ++i) path_add_tests_left(table, i);
    return table;
}

inline constexpr path_tests_table path_tests_after = path_make_tests_table();

constexpr bool path_tests_left_fit() {
    for (u32 i = 0; i < 16; ++i) {
        const bool odd = (i & path_parity_bit) != 0;
        const i32 reached_by = static_cast<i32>(i & path_step_bits);
        i32 left = 0;
        for (i32 dir = 0; dir < direction_count; ++dir) left += path_step_may_be_cheaper(odd, reached_by, dir) ? 1 : 0;
        if (left != ((reached_by & 1) ? 3 : 5)) return false;
        if (!path_step_may_be_cheaper(odd, reached_by, path_straight_ahead(reached_by))) return false;
    }
    return true;
}
static_assert(path_tests_left_fit());

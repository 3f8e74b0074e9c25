#pragma once
// Path search on the cell map: a breadth-first search with two step costs
// (10 for the four diagonal steps, 14 for west, east, north and south) that
// writes at most 15 direction codes into a unit's path. Its working storage is
// fixed and shared: one search must finish before the next starts.
#include "base/types.h"

struct unit;

constexpr i32 path_slots = 16;         // a unit's path: codes, 0xFF = no step
constexpr i32 path_steps_written = 15; // a search writes at most this many
constexpr u8 path_no_step = 0xFF;

// Searches from the unit's cell to (dest_row, dest_col) for every unit but the
// creature letters 'I' and 'R'. Returns the number of steps of the path found
// (it may be more than 15), or 0 when the search is refused or finds no path.
i32 find_path(unit* u);
// The same search for the creature letters 'I' and 'R', which pass blocked
// cells but not walls.
i32 find_path_ir(unit* u);

// What the two searches differ in, and the unit fields they read.
struct path_query {
    i32 row, col;            // the unit's cell
    i32 dest_row, dest_col;  // the goal
    i32 target;              // > 0: the unit id the walker goes for
    u32 refusing_bit;        // a goal with this bit is refused
    u32 usable_mask;         // a cell is usable when its value masked with this is 0
};

// The search itself: `path` is the unit's 16 path bytes. A refused search
// leaves them alone; otherwise they are set to 0xFF and the first min(n, 15)
// steps of the path found are written in walking order. Returns n or 0.
i32 search_path(u8* path, const path_query& query);

// Every search lowers this by 65,536 and counts its costs from it, so costs
// left by earlier searches are higher than any the current one writes and the
// cost table never needs clearing; when it reaches 0 the table is refilled.
constexpr i32 path_base_start = 0x7F7F0000;
constexpr i32 path_base_step = 0x10000;
extern i32 path_generation_base;
// How often the cost table has been refilled (tests and benchmarks read it).
extern u32 path_table_refills;
// What the last search that passed the refusal tests left at a cell: true,
// with the cost above the generation base and the step stored, when that
// search reached the cell (tests read the table through it).
bool path_cell_reached(i32 row, i32 col, i32* cost_above_base, i32* step);

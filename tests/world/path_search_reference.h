#pragma once
// The path search as it stood before its hot loop was rebuilt: the yardstick
// of the differential test. Its working storage is its own.
#include "base/types.h"
#include "world/path_search.h"

namespace reference_path {

extern i32 path_generation_base;
extern u32 path_table_refills;

// The search of `search_path`, on the reference's own tables.
i32 search(u8* path, const path_query& query);
// What the last search that passed the refusal tests left at a cell: true,
// with the cost above the generation base and the step stored, when that
// search reached the cell.
bool cell_reached(i32 row, i32 col, i32* cost_above_base, i32* step);

}  // namespace reference_path

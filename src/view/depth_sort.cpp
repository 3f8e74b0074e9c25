/*
 * Sorts things by foot row, a bucket per row from 0 to 1999. The first entry of a row sits in its
 * bucket, and later ones are chained through the shared pool by index, where 0 ends a chain, so
 * pool slot 0 is never handed out. Both bucket arrays record the rows they used, so clearing
 * touches only those rows.
 */
#include "view/depth_sort.h"

#include <algorithm>

depth_entry depth_buckets[depth_rows];
depth_entry interior_buckets[depth_rows];
depth_entry depth_pool[depth_pool_size];
i32 depth_pool_next = 1;
i32 depth_max = 0;
i32 interior_foot_min = depth_rows, interior_foot_max = -1;

namespace {

// The rows of each bucket array that hold anything, so that clearing
// touches only those.
i32 depth_touched_min = depth_rows, depth_touched_max = -1;

void clear_rows(depth_entry* buckets, i32 lowest, i32 highest) {
    // An empty range, with lowest above highest, clears nothing.
    if (lowest <= highest) std::fill(buckets + lowest, buckets + highest + 1, depth_entry{});
}

// A foot above the top becomes row 0, and 2500 becomes row 1999, drawn last.
i32 foot_row(i32 foot) { return std::clamp(foot, 0, depth_rows - 1); }

// Into an empty bucket itself, else chained in after the bucket's own entry.
void insert(depth_entry* buckets, const depth_entry& thing, i32 row) {
    depth_entry& bucket = buckets[row];
    if (bucket.kind == depth_empty) {
        bucket = thing;
        bucket.next = 0;
        return;
    }
    // With the pool full, the thing is dropped.
    if (depth_pool_next >= depth_pool_size) return;
    depth_entry& chained = depth_pool[depth_pool_next];
    chained = thing;
    // Each new entry goes right after the bucket's own one. Example: A, then B, then C give the
    // order A, C, B.
    chained.next = bucket.next;
    bucket.next = static_cast<i16>(depth_pool_next++);
}

}  // namespace

void depth_reset() {
    clear_rows(depth_buckets, depth_touched_min, depth_touched_max);
    // Only the pool slots handed out since the last reset are cleared.
    std::fill(depth_pool, depth_pool + std::min(depth_pool_next, depth_pool_size), depth_entry{});
    depth_touched_min = depth_rows;
    depth_touched_max = -1;
    // Slot 0 stays reserved as the chain end.
    depth_pool_next = 1;
    depth_max = 0;
}

void interior_depth_clear() {
    clear_rows(interior_buckets, interior_foot_min, interior_foot_max);
    interior_foot_min = depth_rows;
    interior_foot_max = -1;
}

void depth_insert(i32 thing, i32 x, i32 y, depth_kind kind, i32 foot) {
    const i32 row = foot_row(foot);
    depth_max = std::max(depth_max, row);
    depth_touched_min = std::min(depth_touched_min, row);
    depth_touched_max = std::max(depth_touched_max, row);
    insert(depth_buckets, {thing, x, y, kind, 0}, row);
}

void interior_depth_insert(i32 thing, i32 x, i32 y, depth_kind kind, i32 foot) {
    const i32 row = foot_row(foot);
    interior_foot_min = std::min(interior_foot_min, row);
    interior_foot_max = std::max(interior_foot_max, row);
    insert(interior_buckets, {thing, x, y, kind, 0}, row);
}

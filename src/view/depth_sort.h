#pragma once
// The depth order of the location view: things standing on the ground are
// drawn by the screen row of their foot, top to bottom, through a bucket
// per foot row and a shared overflow pool. The ground pass (the dead
// outdoors), the depth pass (objects, the living, missiles) and the
// interiors drawn during the depth pass share the pool of one frame.
#include "base/types.h"

constexpr i32 depth_rows = 2000;       // foot rows 0-1999; a lower foot sorts last
constexpr i32 depth_pool_size = 2000;  // entries 1-1999; 0 ends a chain

enum depth_kind : u16 {
    depth_empty = 0,
    depth_missile = 1,
    depth_object = 2,
    depth_unit = 4,
};

// A thing in the order: its index in `missiles`, `map_objects` or `units`,
// where it is drawn, and the next entry of its foot row in `depth_pool`.
struct depth_entry {
    i32 thing;
    i32 x;
    i32 y;
    u16 kind;
    i16 next;
};

extern depth_entry depth_buckets[depth_rows];
extern depth_entry interior_buckets[depth_rows];
extern depth_entry depth_pool[depth_pool_size];
extern i32 depth_pool_next;
extern i32 depth_max;  // the largest foot row in `depth_buckets`
// The foot rows entered into `interior_buckets` since it was last cleared.
extern i32 interior_foot_min, interior_foot_max;

// Empties the buckets and the pool.
void depth_reset();
// Empties `interior_buckets`; its chains go on taking pool entries from
// where the depth pass has got to.
void interior_depth_clear();
// Enters a thing by its foot row. Within one foot row the first thing is
// drawn first, then the others from the newest to the oldest. A thing that
// finds the pool full is left out.
void depth_insert(i32 thing, i32 x, i32 y, depth_kind kind, i32 foot);
void interior_depth_insert(i32 thing, i32 x, i32 y, depth_kind kind, i32 foot);

// Hands every entry of the foot rows from..to (inclusive) to draw, in order.
template <class Draw>
void depth_walk(const depth_entry* buckets, i32 from, i32 to, Draw&& draw) {
    if (from < 0) from = 0;
    if (to > depth_rows - 1) to = depth_rows - 1;
    for (i32 foot = from; foot <= to; ++foot) {
        if (buckets[foot].kind == depth_empty) continue;
        draw(buckets[foot]);
        for (i32 i = buckets[foot].next; i > 0; i = depth_pool[i].next) draw(depth_pool[i]);
    }
}

#pragma once
// Tables of screen rectangles searched by point.
#include "base/types.h"

struct screen_rect {
    i32 x1, y1, x2, y2;  // inclusive; a record whose x1 is -1 ends a table
};

// Index of the first rectangle of the table that holds the point, or -1.
i32 find_rect(i32 x, i32 y, const screen_rect* table);

/*
 * Finds which rectangle in a -1-terminated table contains a point, first match winning.
 */
#include "ui/find_rect.h"

i32 find_rect(i32 x, i32 y, const screen_rect* table) {
    for (i32 i = 0; table[i].x1 != -1; ++i) {
        const screen_rect& r = table[i];
        if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return i;
    }
    return -1;
}

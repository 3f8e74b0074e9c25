/*
 * Holds the hover results, starting at their none values. clear_hover_results resets all of them
 * except the pile's row and column, which keep their last values.
 */
#include "view/hover.h"

i32 hovered_unit = 0;
i32 hovered_pile = -1;
i32 hovered_pile_row = 0, hovered_pile_col = 0;
i32 hovered_static_sprite = -1;
i32 hovered_interior_sprite = -1;
i32 hovered_map_object = -1;
i32 hovered_doll_slot = 0;

void clear_hover_results() {
    hovered_doll_slot = 0;
    hovered_unit = 0;
    hovered_static_sprite = -1;
    hovered_interior_sprite = -1;
    hovered_map_object = -1;
    hovered_pile = -1;
}

#include "items/item_events.h"

#include "units/units.h"

void close_bag_strip() { post_bag_strip_closed(); }

void redraw_shown_bag_strip() { post_shown_bag_changed(); }

void item_used_by(unit* u) {
    if (unit_in_player_group(u)) post_member_changed(u);
    post_current_bag_changed();
}

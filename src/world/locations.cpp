/*
 * Records which location the party is in, and copies a location's home, alarm and entry data onto
 * groups.
 */
#include "world/locations.h"

#include "units/units.h"

i32 current_location = -1;

void give_location_areas(group* band, const location& place) {
    band->home_row_min = place.home.row_min;
    band->home_col_min = place.home.col_min;
    band->home_row_max = place.home.row_max;
    band->home_col_max = place.home.col_max;
    band->alarm_row_min = place.alarm.row_min;
    band->alarm_col_min = place.alarm.col_min;
    band->alarm_row_max = place.alarm.row_max;
    band->alarm_col_max = place.alarm.col_max;
}

void take_entry_point(const location& place, i32 entry) {
    // An entry index outside 0 to location_entry_count - 1 falls back to the centre entry. The
    // entry's row and column become the player group's home minimum.
    const entry_point& e = place.entries[entry >= 0 && entry < location_entry_count ? entry : entry_centre];
    player_group->entry_facing = e.facing;
    player_group->home_row_min = e.row;
    player_group->home_col_min = e.col;
}

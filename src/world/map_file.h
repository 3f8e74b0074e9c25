#pragma once
// Reading a location's map file "<n>.HD2" into the arrays of
// world/location_map.h and world/cell_map.h, and the first things entering
// derives from it: the view limits, the water flags and the sprites' pictures.
#include "base/types.h"

enum map_read_result : i32 {
    map_read_bad = -1,      // the file is short or names what no table holds; the program stops
    map_read_missing = 0,   // the file cannot be opened; nothing was read
    map_read_ok = 1,
};

// Reads the eight blocks of location n's map file. A short file or one whose
// static sprites, map objects or light levels name no picture, set or light
// mask is a fatal data error naming the file.
map_read_result read_location_map(i32 location);

// The view limits from the bounding box of the blocked cells; a limit with no
// such row or column is 0.
struct view_limits {
    i32 max_y;
    i32 min_x;
    i32 max_x;
};
view_limits blocked_cell_limits();

// The OR of every water block; 0 when the location has no water texture.
u8 location_water_flags();
// The current location's water flags, as entering it read them: the OR of
// every water block byte; bit 0x80 ripples without the row scroll.
extern u32 water_flags;

// Counts the static and interior sprites up to their end markers (at most 999
// and 15 per list) and resolves each one's picture and directory palette.
void resolve_location_sprites();

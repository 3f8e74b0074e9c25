/*
 * Storage for the current location's cell map, one word per cell.
 */
#include "world/cell_map.h"

u32 cell_map[cell_count];

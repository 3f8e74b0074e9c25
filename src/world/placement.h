#pragma once
// Putting a group's members on free cells of the location: the player's
// group (and a band sent through an exit) in formation around its entry cell,
// the other groups anywhere inside their home areas.
#include "base/types.h"

struct group;
struct unit;

// Cells around a leader as (row offset, column offset), by the parity of the
// leader's row (0 even, 1 odd), by one of eight sectors around it (the
// direction codes) and by position, nearest first. Placement uses positions
// 0-5; following the leader uses all twelve.
constexpr i32 formation_sectors = 8;
constexpr i32 formation_positions = 12;
constexpr i32 formation_placement_positions = 6;
extern const i8 formation_offsets[2][formation_sectors][formation_positions][2];

// Places the group's able members on location `location` (a location
// number): the leader on the anchor cell (`home_row_min`, `home_col_min`) when
// it can stand there, the others in formation around it or, when that is
// full, on the free cell nearest the anchor, facing `entry_facing`. A group
// already on that location is placed afresh. 1 when every able member stands
// on a cell; 0 when the map has no free cell left for one of them (it is then
// not moved and no cell is marked for it).
i32 place_group(group* band, i32 location);
// Picks a free cell of the unit's home area for it: 1 with `row` and `col`
// set (neither its destination nor the cell map is touched); 0 after 100
// taken cells, `row` and `col` then holding the last one tried.
i32 place_unit_in_zone(unit* u);

constexpr i32 zone_placement_tries = 100;

#pragma once
// The cell map of the current location: 256 rows of 160 staggered diamond
// cells, one 32-bit word each. Units, piles, building zones and the view all
// read and write the cells through the names below.
#include "base/types.h"
#include "data/location_records.h"

// The bits of a cell.
constexpr u32 cell_occupant = 0x00000FFF;    // 1-based unit id standing here, 0 = nobody
constexpr u32 cell_blocked = 0x00001000;     // not walkable for walkers; bounds the view
constexpr u32 cell_pile = 0x00002000;        // a ground pile lies here
constexpr u32 cell_wall = 0x00004000;        // stops missiles and the creature letters 'I' and 'R'
constexpr u32 cell_see_through = 0x00008000; // a player's unit here is drawn again, half translucent
constexpr u32 cell_zone = 0x003F0000;        // building zone: map object index + 1, 0 = none
constexpr u32 cell_indoors = 0x00400000;     // inside a building
constexpr u32 cell_untinted = 0x00800000;    // a unit here is drawn without the light tint
constexpr u32 cell_exit = 0x80000000;        // part of an exit zone
constexpr i32 cell_zone_shift = 16;

// What makes a cell unusable for a walker, and for the creature letters 'I'
// and 'R', which pass blocked cells but not walls.
constexpr u32 walker_mask = cell_occupant | cell_blocked;  // 0x1FFF
constexpr u32 wall_walker_mask = cell_occupant | cell_wall;  // 0x4FFF

// Row-major: the cell of row r and column k is element r * 160 + k.
extern u32 cell_map[cell_count];

inline bool cell_on_grid(i32 row, i32 col) {
    return row >= 0 && row < cell_rows && col >= 0 && col < cell_cols;
}
// The caller keeps (row, col) on the grid.
inline u32& cell_at(i32 row, i32 col) { return cell_map[row * cell_cols + col]; }

inline i32 cell_occupant_id(u32 cell) { return static_cast<i32>(cell & cell_occupant); }
inline i32 cell_zone_of(u32 cell) { return static_cast<i32>((cell & cell_zone) >> cell_zone_shift); }

// A unit leaving a cell: bits 0-11 go, the other bits stay.
inline void cell_clear_occupant(i32 row, i32 col) { cell_at(row, col) &= ~cell_occupant; }
// A unit leaving a cell that it may not hold (it was never marked, or another
// unit has taken the cell since): the bits go only when they hold its own id,
// so another unit's mark is never wiped. 1 when they went; a cell off the
// grid holds nobody.
inline i32 cell_release_occupant(i32 row, i32 col, i32 unit_id) {
    if (!cell_on_grid(row, col) || cell_occupant_id(cell_at(row, col)) != unit_id) return 0;
    cell_clear_occupant(row, col);
    return 1;
}
// A unit arriving: its 1-based id is ORed in.
inline void cell_add_occupant(i32 row, i32 col, i32 unit_id) {
    cell_at(row, col) |= static_cast<u32>(unit_id) & cell_occupant;
}

// The mask that decides whether a unit of this kind byte can use a cell.
inline u32 cell_usable_mask(u8 kind) { return (kind == 'I' || kind == 'R') ? wall_walker_mask : walker_mask; }

#pragma once
// The places of the world, numbered 1 to 99: one static row each with its
// name, light, world-map icon, entry points, flags, the areas given to the
// groups that arrive there and the ship's mooring; and the cell grid every
// location's map is laid on.
#include <cstddef>

#include "base/types.h"

constexpr i32 location_count = 100;        // rows 0-99; row 0 is empty
constexpr i32 location_entry_count = 6;

// The entry points by how the party comes.
enum location_entry_point : i32 {
    entry_centre = 0,  // by the icon, an encounter or a find
    entry_ship = 1,    // while sailing
    entry_south = 2,
    entry_west = 3,
    entry_north = 4,
    entry_east = 5,
};

// `location_flags`.
constexpr u16 location_keeps_no_state = 0x1;   // the ship and sea battles
constexpr u16 location_random_garrison = 0x2;  // a garrison drawn from the world cell
constexpr u16 location_random_finds = 0x4;     // hidden places can be found on cells leading here

#pragma pack(push, 1)

struct entry_point {
    u8 row;
    u8 col;
    u8 facing;
};

struct cell_area {
    u8 row_min;
    u8 col_min;
    u8 row_max;
    u8 col_max;
};

struct location {
    // The row of the name in `location_names`; the name itself is kept
    // beside the table, never as an address in the record.
    u32 name = 0;
    u32 tint = 0;            // s8 blue, s8 green, s8 red, night; 0 = the time of day
    u16 icon = 0;            // interface image of the world-map icon, 0 none
    i8 icon_dx = 0;
    i8 icon_dy = 0;
    entry_point entries[location_entry_count] = {};
    u16 flags = 0;
    cell_area home = {};
    cell_area alarm = {};
    i16 ship_x = 0;          // map pixels
    i16 ship_y = 0;
    u16 ship_sprite = 0;     // GRAPH.RES sprite of the moored ship, 0 = no mooring
};

#pragma pack(pop)

static_assert(sizeof(entry_point) == 3 && sizeof(cell_area) == 4);
static_assert(sizeof(location) == 46);
static_assert(offsetof(location, tint) == 4 && offsetof(location, icon) == 8);
static_assert(offsetof(location, icon_dx) == 10 && offsetof(location, entries) == 12);
static_assert(offsetof(location, flags) == 30 && offsetof(location, home) == 32);
static_assert(offsetof(location, alarm) == 36 && offsetof(location, ship_x) == 40);
static_assert(offsetof(location, ship_sprite) == 44);

extern const location locations[location_count];
// Code page 866; row 0 and the unused rows as stored.
extern const char* const location_names[location_count];

// Whether n is a location number (1-99).
inline bool is_location(i32 n) { return n > 0 && n < location_count; }
// The row of a location number; row 0 (no icon, no entries, no flags) for
// anything outside 1-99.
const location& location_row(i32 n);
// The location's name; "" for a number outside the table.
const char* location_name(i32 n);

// ---------------------------------------------------------------- the cell grid

// Every location's map: 256 rows of 160 staggered diamond cells.
constexpr i32 cell_rows = 256;
constexpr i32 cell_cols = 160;
constexpr i32 cell_count = cell_rows * cell_cols;
// The map in pixels (world/geometry.h): cells 58 pixels wide, rows 16 apart,
// odd rows half a cell to the left. The last cell of an even row ends at x
// 9309, the cells of the last row at y 4112.
constexpr i32 map_pixel_width = 58 * cell_cols + 29;
constexpr i32 map_pixel_height = 16 * cell_rows + 16;

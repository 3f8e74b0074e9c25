#pragma once
// The world map: 24 x 32 cells over one picture, the party's marker that
// glides over it in float steps, the run-length travel mask that says where
// it may go on foot and by ship, the encounters, raider meetings and hidden
// places met on the way, and the screen that draws it all.
#include "base/types.h"
#include "data/world_map_records.h"

// ---------------------------------------------------------------- cells

// Screen pixels of the cell grid: cell (r, k) covers 26 x 28 pixels from
// (167 + 26k, 25 + 28r).
constexpr i32 world_cell_width = 26;
constexpr i32 world_cell_height = 28;
constexpr i32 world_grid_x = 167;
constexpr i32 world_grid_y = 25;

// The four bytes of a cell of `map` (world_map or world_map_layout); null
// for a cell outside the 24 x 32 grid.
u8* world_cell_of(u8* map, i32 row, i32 col);
// The cell of `world_map`.
u8* world_cell(i32 row, i32 col);

// ---------------------------------------------------------------- the travel mask

// Rows of screen pixels the mask can describe, and how many bytes of runs it
// can hold (the game's own mask takes 11,728).
constexpr i32 travel_mask_rows = 768;
constexpr u32 travel_mask_run_capacity = 131072;
// Mask values.
constexpr i32 mask_on_foot = 0x1;
constexpr i32 mask_by_ship = 0x2;

// Offset of each pixel row's runs in `travel_mask_runs`, -1 for a row with
// none. The runs are (u8 value, u8 length) pairs, each row ended by a pair of
// length 0. The bytes after the runs in use are kept zero, so a walk from
// any offset below `travel_mask_run_bytes` ends within the array.
extern i32 travel_mask_offsets[travel_mask_rows];
extern u8 travel_mask_runs[travel_mask_run_capacity + 2];
extern u32 travel_mask_run_bytes;

// The mask value at pixel (x, y): 0 for a row without runs or outside the
// mask's rows; a negative x gives the row's first value, an x past the row's
// runs the value of its closing pair.
i32 mask_value_at(i32 x, i32 y, const i32* row_offsets, const u8* runs);

// ---------------------------------------------------------------- encounters

constexpr i32 sea_terrain = 1;
extern const terrain_record terrain_encounters[terrain_class_count];
// The row of a terrain class; a class outside the table is the row of
// class 0, which never gives an encounter.
const terrain_record& terrain_of(i32 terrain_class);

// An encounter band is cloned into the last units; the place's garrison is
// cloned from unit 1936 on after it, so each keeps to half of those 64
// slots, and a template of more members than this is refused.
constexpr i32 encounter_member_limit = 32;

// ---------------------------------------------------------------- travel state

extern i32 party_cell_row;      // the cell under the marker
extern i32 party_cell_col;
extern i32 hovered_location;    // the location whose icon is under the pointer, 0 none

// The marker's float coordinates come from saves as well: a value an i32
// cannot hold (or no number at all) is cut to the nearest end (0).
i32 float_to_i32(float value);

// ---------------------------------------------------------------- the world-map data file

// WORLDMAP.RES: the initial world map (3072 bytes of cells) and the travel
// mask (768 i32 row offsets, u32 run bytes, the runs). The game's own data
// sets carry no such file: without it the built-in map is used. 1, or 0 after
// exit_program when the file is shorter than it says. Row offsets outside
// the runs read as rows without runs.
constexpr const char* worldmap_res_name = "WORLDMAP.RES";
i32 read_worldmap_res();

// The icons of the initial world map; six start hidden.
struct placed_icon {
    u8 location;
    u8 row, col;
    bool hidden;
};
constexpr i32 initial_icon_count = 28;
extern const placed_icon initial_world_icons[initial_icon_count];
// The built-in map: the initial icons on cells of terrain class 0 that name
// no arrival, and a travel mask that lets the party walk over every cell.
void use_built_in_world_map();

// ---------------------------------------------------------------- operations

// Draws one frame of the world-map screen and runs the travel step.
void world_map_frame(u16* surface);
// The travel order to the screen point (x, y): the marker will move 1/1.8
// pixel a frame along the longer axis. Refused inside a location.
void order_travel(i32 x, i32 y);
// `party_cell_row` and `party_cell_col` from the marker's position.
void update_party_cell();
// The hidden places still to be found, after a load: those whose icon the
// world map already shows have been found.
void refill_random_locations();
// The side of its cell the marker stands in, as an entry point: north,
// south, west, east or the centre.
i32 worldmap_entry_side();
// The first cell (rows, then columns) whose icon is the location: writes it,
// moves the marker to its centre and returns 1; 0 when none shows it.
i32 find_world_cell(i32 location, i32* out_row, i32* out_col);
// The encounter roll on the party's cell; the encounter location, 0 none.
i32 spawn_encounter(const terrain_record* record);
// Shows an encounter or find picture of the PICS folder at once, full
// screen. A missing picture is skipped.
void show_picture(u16* surface, const char* name);

#pragma once
// A small world with places to enter and leave: the data files a location
// needs (sprites with pictures, object and creature sprite sets, sounds),
// the world's record arrays cleared, helpers that put groups, items, piles,
// exit zones and a village into them, and the map files "<n>.HD2".
#include <cstddef>
#include <initializer_list>
#include <string>

#include "data/world_records.h"
#include "base/types.h"
#include "support/location_map_writer.h"
#include "units/units.h"
#include "world/locations.h"

namespace location_world {

// GRAPH.RES: sprites 0-340 all have a picture (340 is the moored ship's).
constexpr i32 graph_sprites = 341;
constexpr i32 ship_sprite = 340;
// OBJECTS.RES: creature sets 0-29, each with frame data and four frames in
// every action and facing; object set 40 still, 41 animated (four frames,
// a delay of 3, flames of types 1 and 5), 42 still.
constexpr i32 creature_frames = 4;
constexpr i32 still_set = 40;
constexpr i32 animated_set = 41;
constexpr i32 other_still_set = 42;
constexpr u16 animated_delay = 3;
constexpr i32 creature_data_bytes = 64;
constexpr i32 object_data_bytes = 96;
// SOUNDS.RES holds every location sound (ids 88-1199) except the fourth
// ambient sound of each location.
constexpr i32 absent_ambient_slot = 3;

// Places used by the tests (their rows in the location table):
constexpr i32 garrison_place = 36;  // keeps its state, garrison drawn from the cell, home 2-254 x 0-140
constexpr i32 wild_place = 59;      // keeps nothing, garrison drawn from the cell
constexpr i32 village_place = 4;    // keeps its state, has a ship's mooring
constexpr i32 plain_place = 7;      // keeps its state, home 87-98 x 42-46

// The party's world cell, where the places' icons go.
constexpr i32 icon_row = 5, icon_col = 6;
// A land terrain class: garrison templates 1100, 1101, 1102 by roll.
constexpr u8 land_terrain = 2;
constexpr i16 first_garrison_template = 1100;

bool write_data_files(const std::string& folder);

// Every world record empty: units, groups (the hero alone in group 0,
// standing nowhere, its entry point at (128, 80)), items, piles, villages,
// raider parties, exit zones, garrison state, the world map, quest states;
// the party off every location with no ship, tick 1, seed 1, the game screen.
void reset_world();

// Open ground ringed by blocked cells.
fixture::location_map_contents blank_map();
// Writes the map file of `location` into `data_dir`.
bool write_map(i32 location, const fixture::location_map_contents& map);

// Location `location`'s icon on the party's world cell, of this terrain.
void put_icon(i32 location, u8 terrain = land_terrain);

// Group g: `count` humans from units[first] (full health, no person), on
// `location`, in the home area (row_min, col_min)-(row_max, col_max).
group& add_group(i32 g, i32 location, i32 first, i32 count, cell_area home = {100, 60, 110, 70},
                 u8 sides = side_village_defenders);
// Makes the unit a creature of set `set` with letter `letter`.
unit* make_creature(unit* u, i32 set, u8 letter = 'W');
// A new item of this category in item entry n of the unit (0 ammunition,
// 1-5 equipment, 6-47 bag, 48-52 worn); its index.
u16 give_item(unit* u, i32 entry, i8 category = 0);
// A world pile of `location` lying at (row, col), or held by (object,
// sprite) when either is not -1.
ground_pile& add_world_pile(i32 location, i32 row, i32 col, std::initializer_list<u16> pile_items, i16 money = 0,
                            i8 owner_object = -1, i8 owner_sprite = -1);
exit_zone& add_exit_zone(i32 location, i32 target, u16 row0, u16 col0, u16 row1, u16 col1);
// The village of `location`, defended by group `defenders` (nation 1).
village& add_village(i32 location, i32 defenders);

// The garrison templates 1100-1102: `members` creatures of set 2 each,
// every one with a bag item and an equipment item, from units[first].
void add_garrison_templates(i32 first, i32 members);

// A map that uses every block: blocked and zoned cells, lights, static
// sprites, map objects of sets 40 and 41, water and interior sprites; and a
// world at `location` that uses every step of entering: the party, a
// village with its buildings, groups of humans and creatures, a garrison,
// piles on cells and in holders, exit zones.
fixture::location_map_contents rich_map();
void populate_rich_world(i32 location);

}  // namespace location_world

// Starts the small world with every data file a place needs, in a
// temporary folder of its own that `data_dir` then names: the pool, the
// archives and the start-up data. Does nothing while it stands.
bool start_small_world();
// Writes `size` bytes as the map file of the rich world's place (started
// once, or again after stop_small_world) and enters it. 1 when it entered, 0 when it stopped with "Bad file 36.HD2"
// (the stop is then taken back), -1 on any other outcome.
i32 enter_damaged_map(const u8* data, std::size_t size);
// Releases what enter_damaged_map started.
void stop_small_world();

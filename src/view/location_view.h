#pragma once
// One frame of the current location, composed back to front into the map
// area: water, the ground layer, everything upright in depth order, a
// see-through drawing of the player's units hidden behind walls, the
// blinking destination of a paused order and the rubber band. Drawing also
// finds what lies under the pointer (view/hover.h).
#include "base/types.h"
#include "world/map_file.h"

struct unit;

constexpr i32 building_count = 62;            // map objects 0-61 can be buildings
constexpr i32 building_unit_capacity = 100;
constexpr i32 outside_unit_capacity = 2000;
constexpr i32 see_through_capacity = 2000;

// Who stands where this frame. A unit stepping out of a door still belongs
// to its building until the step is done.
extern unit* outside_units[outside_unit_capacity];
extern i32 outside_unit_count;
extern unit* building_units[building_count][building_unit_capacity];
extern i32 building_unit_counts[building_count];
// 1 while a member of the player's group (dead or alive) stands inside:
// the roof is left off and what is inside stays hoverable.
extern u8 player_inside[building_count];
// Player's units on see-through cells, drawn again translucent at the end.
extern unit* see_through_units[see_through_capacity];
extern i32 see_through_count;

// 1 while the ground and depth passes run: figures are drawn opaque and
// collected for the see-through redraw; 0: translucent, with their marker.
extern i32 view_main_pass;

// The strength of the night lights of the ground, drawn anew each frame.
extern i32 tile_flicker_green;  // 8-11
extern i32 tile_flicker_red;    // 16-23

// The building (0-61) the unit is drawn with, or -1 when it is drawn
// outdoors. It counts by its own cell, or while it steps out of an indoor
// cell by that cell; an indoor cell that names no building is outdoors.
i32 unit_building(const unit* u);

// Composes the frame into `surface` (1024 pixels a row).
void draw_location_view(u16* surface);

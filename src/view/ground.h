#pragma once
// The ground layer: everything flat under the standing figures and objects
// (terrain tiles lit at night, static sprites, the dead lying outdoors, the
// markers of the selected units, ground piles), and the things it shares
// with the interiors of buildings.
#include "base/types.h"

struct unit;
struct depth_entry;

// The terrain window and the pile scan window around the view.
constexpr i32 terrain_window_rows = 25;
constexpr i32 terrain_window_cols = 13;
constexpr i32 pile_window_rows = 46;
constexpr i32 pile_window_cols = 22;

// Selection markers: by health, a quarter or less, a half or less, more;
// all drawn with the last one's palette, untinted.
constexpr i32 marker_image_low = 172;
constexpr i32 marker_image_half = 126;
constexpr i32 marker_image_full = 178;

i32 selection_marker_image(const unit* u);
// Draws the unit's marker at its drawing origin.
void draw_selection_marker(u16* surface, const unit* u);
// Draws the piles of the cells in the window around the view that lie
// outdoors (building -1) or inside building `building`; buried ones are
// skipped. Sets the hovered pile.
void draw_ground_piles(u16* surface, i32 building);
// Draws a dead unit of the depth order; a body with nothing to take is not
// left hovered.
void draw_dead_unit(u16* surface, const depth_entry& e);
// 1 for a dead creature with nothing to take: no money, an empty first bag
// slot and no person number below 10.
i32 is_empty_body(const unit* u);

// Draws the ground layer (the clip is the map area already).
void draw_ground(u16* surface);

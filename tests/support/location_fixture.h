#pragma once
// Small locations in memory for the location-view tests and benchmarks: the
// arrays of the location map filled directly, GRAPH.RES sprites, interface
// images, HEROES.RES frames and OBJECTS.RES sets built from pictures, units
// placed on cells, and a 1024 x 768 frame to draw into.
//
// Palettes are chosen so that every drawn colour names where it came from:
// colour i of palette p is p << 8 | i, so an untinted pixel decodes to its
// palette and index. Palette 255 is left unused: the frame's background is
// its last colour.
#include <vector>

#include "data/sprite_cache.h"
#include "base/types.h"

struct unit;

namespace location_fixture {

constexpr u16 background = 0xFFFF;
constexpr u32 palette(i32 slot) { return static_cast<u32>(slot) * 512; }

// The colour index `index` of palette `slot` has untinted.
constexpr u16 colour(i32 slot, i32 index) { return static_cast<u16>(slot << 8 | index); }
// The palette slot and index of an untinted pixel.
constexpr i32 palette_of(u16 pixel) { return pixel >> 8; }
constexpr i32 index_of(u16 pixel) { return pixel & 0xFF; }

// A blank location at a tint-free hour of the day, on the game screen:
// 5:6:5 pixels and the colour tables, empty arrays and sprite sets, every
// setting on except glowing flames and animated water, no selection, no
// hover, units and items cleared (the hero is units[0] of group 0), the
// view's limits 0-9280 x 0-4096 and the view at map pixel (140, 32), so a map
// position shows at (x, y - 32).
void reset();

// The frame drawn into, filled with `background`.
std::vector<u16>& frame();
u16 pixel(i32 x, i32 y);
// Clears the hover results and the frame, then draws the location view.
void draw();
// Centres the view so that map pixel (x, y) lies at the map area's corner.
void look_at(i32 x, i32 y);

// An rle_sprite8 of one index, w x h, or of rows of characters ('.' clear,
// any other character its own code as the index).
std::vector<u8> solid8(i32 w, i32 h, u8 index);
std::vector<u8> rows8(const std::vector<const char*>& rows);
// A shadow mask, w x h, every pixel covered.
std::vector<u8> solid_mask(i32 w, i32 h);

// A GRAPH.RES sprite; returns its directory index.
i32 add_graph_sprite(const std::vector<u8>& picture, u32 palette_offset);
// An interface image of the game screen's set.
void set_interface_image(i32 image, const std::vector<u8>& picture, u32 palette_offset);

// A HEROES.RES frame: pictures (and shadow masks) by layer, with their first
// row (rows down); returns its frame number.
struct layer_picture {
    i32 layer;
    std::vector<u8> picture;
    i32 row = 0;
};
u32 add_human_frame(const std::vector<layer_picture>& pictures, const std::vector<layer_picture>& shadows = {});

// An OBJECTS.RES set built in memory; `add` appends a picture to its data
// and returns the picture's offset there.
struct set_builder {
    std::vector<u8> data;
    u32 add(const std::vector<u8>& picture);
};
// Creature set `id` (0-29), loaded; frame record k gets the picture placed
// at (dx, dy) and the shadow (empty: none) at (shadow_dx, shadow_dy).
struct creature_frame_data {
    std::vector<u8> picture;
    i16 dx = 0, dy = 0;
    std::vector<u8> shadow;
    i16 shadow_dx = 0, shadow_dy = 0;
};
void set_creature_set(i32 id, const std::vector<creature_frame_data>& frames);
// Object set `id` (30-999) with one frame: its body, optional shadow, front
// and roof (empty: none); loaded, or still waiting for its data.
struct object_set_data {
    std::vector<u8> body;
    i16 body_dx = 0, body_dy = 0;
    std::vector<u8> shadow;
    i16 shadow_dx = 0, shadow_dy = 0;
    std::vector<u8> front;
    std::vector<u8> roof;
    std::vector<object_flame> flames;
    u8 frame_count = 1;
    u16 frame_delay = 0;
};
void set_object_set(i32 id, const object_set_data& set, bool loaded = true);
// A map object of set `id` at map (x, y); returns its index.
i32 add_map_object(i32 set_id, i32 x, i32 y, u32 palette_offset, u8 flags = 0);

// Group g: `count` units from `first`, standing on the current location.
void make_group(i32 g, i32 first, i32 count);
// A human at units[index] standing on (row, col): drawing origin 127, 144
// up-left of the cell's centre, 256 x 150, frame `frame`, facing south.
unit* add_human(i32 index, i32 row, i32 col, u32 frame, u32 palette_offset);
// A creature with letter `letter` of creature set `set` on (row, col), its
// drawing origin the cell's centre, showing frame record `frame`.
unit* add_creature(i32 index, u8 letter, i32 set, i32 row, i32 col, u32 frame, u32 palette_offset);
// The screen position of a unit's drawing origin (after a draw).
i32 screen_x(const unit* u);
i32 screen_y(const unit* u);

}  // namespace location_fixture

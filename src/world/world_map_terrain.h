#pragma once
// The world map's terrain: the world picture darkened over the map area,
// and over it each cell by what the party knows of it: explored cells in
// full colour, seen ones darkened, the rest black.
//
// The terrain changes only when a cell becomes known or the picture or its
// palettes are loaded anew, yet a travelling frame would draw the whole
// picture twice over. So the drawn terrain is kept, the cells that changed
// since are drawn into it again, and each frame copies it: the same pixels
// as drawing it afresh. A picture that leaves pixels of the map area
// untouched (transparent ones, or one too small for the grid) lets the
// frame below show through, so it is always drawn afresh, as it is with
// `keep_pictures` off.
#include "base/types.h"
#include "gfx/picture.h"

struct world_picture {
    const rle_sprite8* picture;
    const palette16* full;  // its own palette, for explored cells
    const palette16* dark;  // the darkened copy, for seen cells and around the grid
    i32 x, y;               // where it stands: the map area's top-left corner
};

// The world picture (interface image 4) and its two palettes, the darkened
// one made for this frame; all null when the picture or its palette is
// missing (every cell is then black).
world_picture world_map_picture();
// The darkened picture over the map area, leaving the clip set to the map
// area; nothing without a picture.
void draw_world_picture(u16* surface, const world_picture& world);
// Every cell over it, as it is known now.
void draw_world_cells(u16* surface, const world_picture& world);

// Whether the kept terrain can stand for this picture on this surface (it
// is made anew when the picture or a palette changed); true leaves the clip
// set to the map area, as draw_world_picture does. False: draw afresh. The
// picture's bytes must stay as they are while it is kept: loading them
// again calls forget_kept_pictures.
bool world_terrain_kept(const world_picture& world);
// The kept terrain with the cells that changed drawn again, copied into the
// map area: as draw_world_picture and then draw_world_cells would draw it.
// Only after world_terrain_kept answered true in this frame.
void copy_world_terrain(u16* surface, const world_picture& world);

#include "world/world_map_terrain.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/picture_store.h"
#include "gfx/sprite.h"
#include "world/world_map.h"

namespace {

constexpr i32 map_area_right = screen_width - 1;
constexpr i32 grid_right = world_grid_x + world_cell_width * world_cols - 1;
constexpr i32 grid_bottom = world_grid_y + world_cell_height * world_rows - 1;
constexpr u16 unknown_colour = 0;

// What a cell shows; `look_stale` marks a kept cell that must be drawn again.
enum cell_look : u8 { look_unknown, look_seen, look_explored, look_stale = 0xFF };

cell_look look_of(i32 row, i32 col) {
    const u8 flags = world_cell(row, col)[cell_flags];
    return flags & world_explored ? look_explored : flags & world_seen ? look_seen : look_unknown;
}

const palette16* palette_of(const world_picture& world, cell_look look) {
    return look == look_explored ? world.full : look == look_seen ? world.dark : nullptr;
}

void set_map_area_clip(const world_picture& world) { set_clip(world.x, world.y, map_area_right, map_area_bottom); }

// Cells first..end-1 of a row, all of one look, drawn as one.
void draw_cell_run(u16* surface, const world_picture& world, i32 row, i32 first, i32 end, cell_look look) {
    const i32 x = world_grid_x + world_cell_width * first, y = world_grid_y + world_cell_height * row;
    const i32 width = world_cell_width * (end - first);
    set_clip(x, y, x + width - 1, y + world_cell_height - 1);
    const palette16* palette = palette_of(world, look);
    if (palette == nullptr) fill_rect16(surface, x, y, width, world_cell_height, unknown_colour);
    else draw_sprite8(surface, world.picture, palette, world.x, world.y);
}

// ---------------------------------------------------------------- the kept terrain

// Everything but the cells that decides the kept pixels. Pictures are
// named by address: their bytes stay as they are until
// forget_kept_pictures raises the generation.
struct terrain_key {
    const rle_sprite8* picture;
    u32 generation;
    i32 x, y;
    u16 full[256];
    u16 dark[256];
};

constexpr i32 kept_rows = map_area_bottom + 1;
u16 kept_terrain[screen_width * kept_rows];  // rows of the screen's width, from the top of the screen
terrain_key kept_key;                       // zero: nothing kept yet
bool kept_usable = false;                   // the picture covers every pixel it is kept for
clip_rectangle covered;                     // the part of the map area the picture covers
cell_look kept_looks[world_cell_count];

terrain_key key_of(const world_picture& world) {
    terrain_key key;
    std::memset(&key, 0, sizeof key);
    key.picture = world.picture;
    key.generation = kept_picture_generation;
    key.x = world.x;
    key.y = world.y;
    std::memcpy(key.full, world.full->colour, sizeof key.full);
    std::memcpy(key.dark, world.dark->colour, sizeof key.dark);
    return key;
}

u16* kept_row(i32 y) { return kept_terrain + static_cast<i64>(y) * screen_width; }

// Pixels of the covered part that hold `colour`; with `replacement` they
// are given that colour instead.
i64 count_colour(u16 colour, const u16* replacement) {
    i64 n = 0;
    for (i32 y = covered.y0; y <= covered.y1; ++y)
        for (u16* p = kept_row(y) + covered.x0; p <= kept_row(y) + covered.x1; ++p) {
            if (*p != colour) continue;
            ++n;
            if (replacement != nullptr) *p = *replacement;
        }
    return n;
}

// Draws the darkened picture into the kept terrain twice, under it first
// black and then white where the first drawing left black: a pixel it
// leaves untouched shows as white, one it writes black stays black. True
// when it wrote every pixel, which then holds the picture.
bool draw_opaque_base(const world_picture& world) {
    for (i32 y = covered.y0; y <= covered.y1; ++y)
        std::fill(kept_row(y) + covered.x0, kept_row(y) + covered.x1 + 1, u16{0});
    draw_world_picture(kept_terrain, world);
    constexpr u16 white = 0xFFFF;
    const i64 black_before = count_colour(0, &white);
    draw_world_picture(kept_terrain, world);
    return count_colour(0, nullptr) == black_before;
}

// The picture of a new key drawn as the base of every cell; false when the
// picture leaves some pixel of the grid or of the map area it lies on
// untouched: the frame below would show through there.
bool make_kept_base(const world_picture& world) {
    const clip_rectangle area{world.x, map_area_right, world.y, map_area_bottom};
    picture_window w;
    if (!place_picture(world.picture->width, world.picture->height, world.x, world.y, area, w)) return false;
    covered = {world.x + w.left, world.x + w.right - 1, world.y + w.first_row, world.y + w.last_row};
    if (covered.x0 > world_grid_x || covered.x1 < grid_right || covered.y0 > world_grid_y || covered.y1 < grid_bottom)
        return false;
    if (!draw_opaque_base(world)) return false;
    std::fill(std::begin(kept_looks), std::end(kept_looks), look_stale);
    return true;
}

// Draws again each run of cells of one look that changed since they were kept.
void draw_changed_cells(const world_picture& world) {
    for (i32 row = 0; row < world_rows; ++row) {
        cell_look* kept = kept_looks + row * world_cols;
        for (i32 col = 0; col < world_cols;) {
            const cell_look look = look_of(row, col);
            if (kept[col] == look) {
                ++col;
                continue;
            }
            i32 end = col + 1;
            while (end < world_cols && kept[end] != look_of(row, end) && look_of(row, end) == look) ++end;
            draw_cell_run(kept_terrain, world, row, col, end, look);
            std::fill(kept + col, kept + end, look);
            col = end;
        }
    }
}

}  // namespace

void draw_world_picture(u16* surface, const world_picture& world) {
    if (world.picture == nullptr) return;
    set_map_area_clip(world);
    draw_sprite8(surface, world.picture, world.dark, world.x, world.y);
}

void draw_world_cells(u16* surface, const world_picture& world) {
    for (i32 row = 0; row < world_rows; ++row)
        for (i32 col = 0, end = 0; col < world_cols; col = end) {
            const cell_look look = look_of(row, col);
            for (end = col + 1; end < world_cols && look_of(row, end) == look;) ++end;
            draw_cell_run(surface, world, row, col, end, look);
        }
}

bool world_terrain_kept(const world_picture& world) {
    if (!keep_pictures || surface_width != screen_width || world.picture == nullptr || world.full == nullptr ||
        world.dark == nullptr)
        return false;
    const terrain_key key = key_of(world);
    if (std::memcmp(&key, &kept_key, sizeof key) != 0) {
        kept_key = key;
        kept_usable = make_kept_base(world);
    }
    if (kept_usable) set_map_area_clip(world);
    return kept_usable;
}

void copy_world_terrain(u16* surface, const world_picture& world) {
    draw_changed_cells(world);
    const size_t bytes = sizeof(u16) * static_cast<size_t>(covered.x1 - covered.x0 + 1);
    for (i32 y = covered.y0; y <= covered.y1; ++y)
        std::memcpy(surface + static_cast<i64>(y) * screen_width + covered.x0, kept_row(y) + covered.x0, bytes);
}

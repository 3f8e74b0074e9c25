/*
 * Composes one frame of the current location. First it refreshes the view offsets and the daylight
 * tint, then it sorts the members of groups here into the outdoor list or per-building lists and
 * marks the buildings that hold player units. The ground, actor and map-object passes read these
 * lists and marks during the same frame, so they must be built before any drawing. Water, the
 * ground, the actors, the translucent see-through redraw and the overlays are then drawn in that
 * order. Hover results set while drawing are pruned afterwards for buildings whose roof stays on.
 */
#include "view/location_view.h"

#include <algorithm>
#include <cstdlib>

#include "data/game_clock.h"
#include "data/game_data.h"
#include "data/game_state.h"
#include "data/interface_pictures.h"
#include "data/random.h"
#include "data/settings.h"
#include "gfx/colour_tables.h"
#include "gfx/display.h"
#include "gfx/draw2d.h"
#include "gfx/kept_sprites.h"
#include "gfx/lit_tile.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "ui/input_state.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/actors.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/ground.h"
#include "view/hover.h"
#include "view/unit_figure.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"

unit* outside_units[outside_unit_capacity];
i32 outside_unit_count = 0;
unit* building_units[building_count][building_unit_capacity];
i32 building_unit_counts[building_count];
u8 player_inside[building_count];
unit* see_through_units[see_through_capacity];
i32 see_through_count = 0;
i32 view_main_pass = 0;
i32 tile_flicker_green = 8;
i32 tile_flicker_red = 16;

namespace {

// The lower clip bottom is used while the bag strip is shown.
constexpr i32 strip_clip_bottom = 638;
// Water is drawn in square blocks of this size, and ripple_scroll wraps at it.
constexpr i32 water_block = 256;
constexpr i32 destination_marker_image = 178;
constexpr i32 figure_foot_x = 127;  // a human's feet within its 256 x 150 frame
constexpr i32 figure_foot_y = 144;
// The band is drawn only once the drag spans more than 3 pixels on at least one axis.
constexpr i32 band_min_extent = 3;

// The building whose zone a cell names, or -1 when it names none.
i32 zone_building(u32 cell) {
    const i32 zone = cell_zone_of(cell);
    // Zones are 1-based: zone 1 is building 0, and 0 or any value above building_count names none.
    return zone >= 1 && zone <= building_count ? zone - 1 : -1;
}

void empty_lists() {
    see_through_count = 0;
    outside_unit_count = 0;
    std::fill(building_unit_counts, building_unit_counts + building_count, 0);
    // The see-through list restarts empty here and is filled again during the main pass.
    std::fill(player_inside, player_inside + building_count, 0);
}

void mark_buildings_with_player_units() {
    // The loop ends when player_group_member returns null; members off the grid are skipped.
    for (i32 k = 0; unit* member = player_group_member(k); ++k) {
        if (!cell_on_grid(member->row, member->col)) continue;
        const i32 building = zone_building(cell_at(member->row, member->col));
        if (building >= 0) player_inside[building] = 1;
    }
}

// Outdoors, or in its building's list; a full list leaves the unit outdoors.
void place_unit(unit* u) {
    const i32 building = unit_building(u);
    // If the building's list is full, the unit goes outdoors; if the outdoor list is also full,
    // the unit is not listed this frame.
    if (building >= 0 && building_unit_counts[building] < building_unit_capacity) {
        building_units[building][building_unit_counts[building]++] = u;
    } else if (outside_unit_count < outside_unit_capacity) {
        outside_units[outside_unit_count++] = u;
    }
}

void sort_units_by_place() {
    for (group& g : groups) {
        // Groups with no sides, or at another location, are skipped.
        if (g.sides == 0 || g.location_id != current_location) continue;
        const i32 members = group_member_count(&g);
        for (i32 k = 0; k < members; ++k) place_unit(group_member(&g, k));
    }
}

// ---------------------------------------------------------------- water

const rle_sprite8* water_sprite() {
    // A tileset number past the sprite count gives no picture, so there is no water.
    return water_tileset < static_cast<u32>(graph_sprite_count) ? graph_sprite(static_cast<i32>(water_tileset))
                                                                 : nullptr;
}

// Called only once water_sprite has found a picture, so the index is in range.
const palette16* water_palette() { return tinted_palette(sprite_directory[water_tileset].palette_offset); }

// The water sprite also goes into `water_frame` before the ripple, but the
// ripple that follows in the same frame writes every pixel of that picture
// again from the texture alone: only the texture is drawn.
void draw_water_texture(const rle_sprite8* sprite) {
    // The clip and surface width are set for the texture and the width is restored afterwards;
    // later drawing assumes screen_width.
    set_clip(0, 0, water_size - 1, water_size - 1);
    set_surface_width(water_size);
    draw_kept_sprite8(water_texture[0], sprite, water_palette(), 0, 0);
    set_surface_width(screen_width);
}

void draw_water_blocks(u16* surface, const rle_sprite8* sprite) {
    // ripple_scroll steps through 0 to 255 and wraps.
    if (++ripple_scroll >= water_block) ripple_scroll = 0;
    ++ripple_phase;
    if (animated_water) {
        if (water_flags & 0x80)
            water_ripple();
        else
            water_ripple_scroll();
    }
    // A view left of or above the map's first block starts at block 0.
    const i32 first_row = std::max(0, (view_top - view_offset_y) / water_block);
    // The block ranges are inclusive and clamped to the water mask. For example, 700 pixels from
    // the map's left edge to the view's right gives last_col 2.
    const i32 last_row = std::min((view_area_bottom - view_offset_y) / water_block, water_mask_rows - 1);
    const i32 first_col = std::max(0, (view_area_left - view_offset_x) / water_block);
    const i32 last_col = std::min((view_area_right - view_offset_x) / water_block, water_mask_cols - 1);
    for (i32 i = first_row; i <= last_row; ++i)
        for (i32 j = first_col; j <= last_col; ++j) {
            // Blocks without water in the mask are skipped.
            if (water_mask[i][j] == 0) continue;
            const i32 x = view_offset_x + water_block * j, y = view_offset_y + water_block * i;
            // Animated water copies the rippled frame; otherwise the plain sprite is drawn per
            // block.
            if (animated_water)
                copy_rect16(surface, water_frame[0], x, y, water_block, water_block);
            else
                draw_kept_sprite8(surface, sprite, water_palette(), x, y);
        }
}

// ---------------------------------------------------------------- on top

void redraw_see_through_units(u16* surface) {
    for (i32 i = 0; i < see_through_count; ++i) {
        unit* u = see_through_units[i];
        // view_main_pass is already 0 here, so these units are drawn translucent.
        draw_unit(surface, u, u->sprite_x + view_offset_x, u->sprite_y + view_offset_y);
    }
}

// What a roof hides stays hovered only while a player's unit is inside.
void hide_hover_under_roofs() {
    // unit_by_id may return null for id 0, so the hovered unit is checked before its cell is read.
    if (const unit* u = unit_by_id(hovered_unit); u != nullptr && cell_on_grid(u->row, u->col)) {
        const u32 cell = cell_at(u->row, u->col);
        const i32 building = zone_building(cell);
        if ((cell & cell_indoors) && building >= 0 && !player_inside[building]) hovered_unit = 0;
    }
    if (hovered_interior_sprite >= 0) {
        // The index is building * interior_list_length + sprite, so the division recovers the
        // building.
        const i32 building = hovered_interior_sprite / interior_list_length;
        if (building < building_count && !player_inside[building]) hovered_interior_sprite = -1;
    }
}

void draw_destination_marker(u16* surface) {
    const unit* first = selection[0];
    // The marker is shown only while paused, and blinks: it is drawn on ticks 4-7 of every 8 and
    // hidden on 0-3.
    if (!game_paused || (game_ticks & 4) == 0 || first == nullptr) return;
    // An order to attack gets no destination marker.
    if ((first->mode & mode_low_nibble) == unit_mode_attack) return;
    const void* marker = interface_picture(destination_marker_image);
    if (marker == nullptr) return;
    i32 x, y;
    cell_to_pixel(&x, &y, first->dest_row, first->dest_col);
    // Subtracting the figure's foot point puts the marker's feet on the destination cell's pixel.
    draw_sprite8(surface, static_cast<const rle_sprite8*>(marker), interface_palette(destination_marker_image),
                 x - figure_foot_x + view_offset_x, y - figure_foot_y + view_offset_y);
}

// The band lies in map pixels, so it stays on the ground while the view scrolls.
void draw_rubber_band(u16* surface) {
    if (band_drag == 0) return;
    const i32 dx = std::abs(band_x1 - band_x0), dy = std::abs(band_y1 - band_y0);
    if (dx <= band_min_extent && dy <= band_min_extent) return;
    const i32 x = std::min(band_x0, band_x1) + view_offset_x, y = std::min(band_y0, band_y1) + view_offset_y;
    // The size includes both corners. For example, a drag from (0, 0) to (10, 5) gives 11 x 6.
    const i32 w = dx + 1, h = dy + 1;
    fill_rect16(surface, x, y + h - 1, w, 1, band_colour);
    fill_rect16(surface, x, y, w, 1, band_colour);
    // The side lines fill only the rows between the top and the bottom; with a height of 2 or less
    // there are none.
    if (h > 2) {
        fill_rect16(surface, x, y + 1, 1, h - 2, band_colour);
        fill_rect16(surface, x + w - 1, y + 1, 1, h - 2, band_colour);
    }
}

}  // namespace

i32 unit_building(const unit* u) {
    i32 row = u->row, col = u->col;
    // During a step the unit already names the cell it steps to; it still
    // belongs to the indoor cell it steps from.
    if (is_movement_action(u->action) && u->path[0] != path_end) {
        i32 from_row, from_col;
        if (step_dir(&from_row, &from_col, row, col, opposite_direction(u->path[0])) &&
            (cell_at(from_row, from_col) & cell_indoors)) {
            row = from_row;
            col = from_col;
        }
    }
    if (!cell_on_grid(row, col)) return -1;
    const u32 cell = cell_at(row, col);
    return (cell & cell_indoors) ? zone_building(cell) : -1;
}

void draw_location_view(u16* surface) {
    update_view_offsets();
    // The tint must be set before any tinted palette is fetched this frame.
    global_tint = daylight_tint();
    empty_lists();
    mark_buildings_with_player_units();
    sort_units_by_place();
    // A water set that names no picture is no water.
    const rle_sprite8* water = water_tileset != 0 ? water_sprite() : nullptr;
    // The texture is drawn before the map clip is set, because draw_water_texture sets a clip of
    // its own.
    if (water != nullptr && animated_water) draw_water_texture(water);
    set_clip(view_area_left, view_top, view_area_right, bag_strip_unit != 0 ? strip_clip_bottom : view_area_bottom);
    // The light strengths change every frame, before draw_ground reads them.
    tile_flicker_green = random_below(4) + 8;
    tile_flicker_red = random_below(8) + 16;
    if (water != nullptr) draw_water_blocks(surface, water);
    // Set only around the ground and actor passes, so figures drawn there are opaque and collected
    // as see-through.
    view_main_pass = 1;
    draw_ground(surface);
    draw_actors(surface);
    view_main_pass = 0;
    redraw_see_through_units(surface);
    // Runs after all drawing, because every pass may have set hover results.
    hide_hover_under_roofs();
    draw_destination_marker(surface);
    draw_rubber_band(surface);
}

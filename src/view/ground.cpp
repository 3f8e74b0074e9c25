/*
 * Draws the flat ground layer under the upright figures in a fixed order: terrain tiles, static
 * sprites, dead units outdoors, the markers of selected units outdoors, then outdoor piles. Each
 * later step covers the earlier ones. Static sprites and piles that pass a pointer hit test record
 * themselves in the hover globals as they are drawn, so the last one drawn wins. The marker, pile
 * and dead-unit helpers are exported and take a building index, so interiors draw these things the
 * same way as the ground.
 */
#include "view/ground.h"

#include <algorithm>

#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/settings.h"
#include "gfx/colour_tables.h"
#include "gfx/kept_sprites.h"
#include "gfx/lit_tile.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "items/ground_piles.h"
#include "ui/selection.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/depth_sort.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "view/unit_figure.h"
#include "view/unit_frames.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/location_map.h"

namespace {

// Tiles repeat every 116 pixels across and every 32 down, and odd rows move right by half a step.
// For example, row 3, column 2 lands at x = offset + 232 + 58.
constexpr i32 tile_pitch_x = 116;
constexpr i32 tile_pitch_y = 32;
constexpr i32 odd_tile_row_shift = 58;
// A removed unit of exactly this kind is left out of the outdoor dead pass.
constexpr u8 dead_giant_dragon = 'X' | kind_removed;
// A body whose person number is below this never counts as empty.
constexpr i32 empty_body_person_from = 10;
// draw_pile centres the light spot by taking half of these sizes, rounded down (32 and 21).
constexpr i32 pile_light_width = 64;
constexpr i32 pile_light_height = 43;
constexpr u8 group_fighting = 1;

// One layer of a terrain tile: GRAPH.RES sprite number + 1, 0 none.
struct tile_layer {
    // Null means the tile has no layer here.
    const rle_sprite8* picture = nullptr;
    // Palette offset as read from the sprite directory.
    u32 palette = 0;
};

// The terrain's sprites as this frame found them: a view shows a few tile
// sprites hundreds of times, and finding one checks its whole picture.
struct terrain_sprites {
    // An entry is valid only where `found` is true; the value stored is the sprite number minus
    // one, 0 to 254.
    const rle_sprite8* pictures[256];
    // Zero-initialised, so each draw_terrain call starts with nothing cached.
    bool found[256] = {};
};

// Maps the stored value to a sprite index by subtracting one (5 gives sprite 4) and looks the
// picture up at most once per call.
tile_layer terrain_layer(terrain_sprites& seen, u8 sprite_plus_one) {
    if (sprite_plus_one == 0) return {};
    const i32 index = sprite_plus_one - 1;
    if (!seen.found[index]) {
        seen.pictures[index] = graph_sprite(index);
        seen.found[index] = true;
    }
    return {seen.pictures[index], sprite_directory[index].palette_offset};
}

// An empty layer gets a null palette, which draw_kept_layers receives unchanged.
const palette16* tile_palette(const tile_layer& layer) {
    return layer.picture != nullptr ? tinted_palette(layer.palette) : nullptr;
}

const u8* tile_components(const tile_layer& layer) {
    return layer.picture != nullptr ? tile_component_palette(layer.palette) : nullptr;
}

// The village's defenders are fighting: the night lights flicker at full strength.
bool village_fighting() {
    // A missing village or an out-of-range defender group index counts as not fighting.
    if (current_village == nullptr || current_village->defenders >= group_count) return false;
    return groups[current_village->defenders].alarm == group_fighting;
}

bool night_lit() { return night && night_lighting; }

void draw_terrain(u16* surface) {
    const bool lit = night_lit();
    if (lit) {
        const bool full = village_fighting();
        // When the village is not fighting, both light strengths are halved with integer division.
        // For example, red 21 becomes 10.
        set_tile_light(full ? tile_flicker_red : tile_flicker_red / 2, full ? tile_flicker_green : tile_flicker_green / 2);
    }
    // The loops stop before these bounds, so the drawn window starts at the view's first tile.
    const i32 last_row = std::min(view_tile_row + terrain_window_rows, location_tile_rows - 1);
    const i32 last_col = std::min(view_tile_col + terrain_window_cols, location_tile_cols - 1);
    // The sprite cache lives only for this call.
    terrain_sprites seen;
    for (i32 r = view_tile_row; r < last_row; ++r) {
        const i32 y = view_offset_y + tile_pitch_y * r;
        for (i32 k = view_tile_col; k < last_col; ++k) {
            const i32 x = view_offset_x + tile_pitch_x * k + (r & 1 ? odd_tile_row_shift : 0);
            const tile_layer first = terrain_layer(seen, tile_map[r][k].first);
            const tile_layer second = terrain_layer(seen, tile_map[r][k].second);
            // When the night lights are off, light is 0 and every tile takes the plain path.
            const i32 light = lit ? light_map[r][k] : 0;
            // A light value from 1 to the mask count selects mask light - 1; 0 or a larger value
            // draws the tile unlit.
            if (light > 0 && light <= tile_light_mask_count)
                draw_kept_lit_tile(surface, first.picture, tile_components(first), second.picture,
                                   tile_components(second), tile_light_masks[light - 1], x, y);
            else
                draw_kept_layers(surface, first.picture, tile_palette(first), second.picture, tile_palette(second), x, y);
        }
    }
}

void draw_static_sprites(u16* surface) {
    // The clamp keeps a negative or oversized count inside the picture arrays.
    const i32 count = std::clamp(static_sprite_count, 0, static_sprite_capacity);
    for (i32 i = 0; i < count; ++i) {
        const rle_sprite8* picture = static_sprite_pictures[i];
        if (picture == nullptr) continue;
        const static_sprite& s = static_sprites[i];
        const i32 x = view_offset_x + s.x, y = view_offset_y + s.y;
        draw_kept_sprite8(surface, picture, tinted_palette(palette_offset_of(s.palette)), x, y);
        // Only sprites whose palette names a pile can be hovered.
        if (palette_pile_of(s.palette) != 0 && hit_test_sprite8(picture, x, y)) hovered_static_sprite = i;
    }
}

void draw_outdoor_dead(u16* surface) {
    // Clears the shared depth buckets before this pass fills them.
    depth_reset();
    for (i32 i = 0; i < outside_unit_count; ++i) {
        unit* u = outside_units[i];
        // Units that are not removed, meaning alive, are drawn in the depth pass, not here.
        if (!(u->kind & kind_removed) || u->kind == dead_giant_dragon) continue;
        i32 x, y;
        unit_screen_position(u, &x, &y);
        // The unit's index (id - 1) is stored, and its foot row, y plus its sprite height, sets
        // the depth order.
        if (unit_on_screen(u, x, y)) depth_insert(unit_id_of(u) - 1, x, y, depth_unit, y + u->sprite_height);
    }
    // The buckets are walked from the top of the view down, so lower feet are drawn over higher
    // ones.
    depth_walk(depth_buckets, view_top, depth_max, [surface](const depth_entry& e) { draw_dead_unit(surface, e); });
}

void draw_outdoor_markers(u16* surface) {
    if (!selection_markers) return;
    for (const unit* u : selection) {
        // The selection list ends at its first null entry.
        if (u == nullptr) break;
        // Units on indoor cells get their marker from their building's interior pass.
        if (cell_on_grid(u->row, u->col) && (cell_at(u->row, u->col) & cell_indoors)) continue;
        draw_selection_marker(surface, u);
    }
}

void draw_pile(u16* surface, const ground_pile* p, i32 row, i32 col) {
    const i32 image = p->sprite;
    const auto* picture = static_cast<const rle_sprite8*>(interface_picture(image));
    if (picture == nullptr) return;
    const i32 x = view_offset_x + p->x, y = view_offset_y + p->y;
    if (pile_glow) {
        // The 64 x 43 spot is centred on the picture's centre. For example, a picture 40 wide at x
        // = 100 gives a spot at 88, centred on 120.
        draw_light_spot(surface, pile_light, x - 32 + picture->width / 2, y - 21 + picture->height / 2,
                        pile_light_width, pile_light_height);
        // A glowing pile is drawn with the untinted interface palette, so it stays bright at
        // night.
        draw_sprite8(surface, picture, interface_palette(image), x, y);
    } else {
        draw_sprite8(surface, picture, tinted_palette(image_table[image].palette_offset), x, y);
    }
    if (hit_test_sprite8(picture, x, y)) {
        // The pile's index is its offset in location_piles.
        hovered_pile = static_cast<i32>(p - location_piles);
        hovered_pile_row = row;
        hovered_pile_col = col;
    }
}

}  // namespace

void draw_dead_unit(u16* surface, const depth_entry& e) {
    unit* u = &units[e.thing];
    draw_unit(surface, u, e.x, e.y);
    // hovered_unit holds index + 1, so the hover is cleared only if it names this body.
    if (hovered_unit == e.thing + 1 && is_empty_body(u)) hovered_unit = 0;
}

i32 selection_marker_image(const unit* u) {
    // The thresholds use integer division: health equal to a quarter of health_full, rounded down,
    // still picks the low image.
    if (u->health <= health_full / 4) return marker_image_low;
    if (u->health <= health_full / 2) return marker_image_half;
    return marker_image_full;
}

void draw_selection_marker(u16* surface, const unit* u) {
    const void* marker = interface_picture(selection_marker_image(u));
    const palette16* palette = interface_palette(marker_image_full);
    // If the picture or the palette is missing, nothing is drawn.
    if (marker == nullptr || palette == nullptr) return;
    draw_sprite8(surface, static_cast<const rle_sprite8*>(marker), palette, u->sprite_x + view_offset_x,
                 u->sprite_y + view_offset_y);
}

void draw_ground_piles(u16* surface, i32 building) {
    if (location_pile_count == 0) return;
    const i32 last_row = std::min(view_cell_row + pile_window_rows, cell_rows - 1);
    // Both scans stop before these clamped bounds.
    const i32 last_col = std::min(view_cell_col + pile_window_cols, cell_cols - 1);
    for (i32 row = view_cell_row; row < last_row; ++row)
        for (i32 col = view_cell_col; col < last_col; ++col) {
            const u32 cell = cell_at(row, col);
            if (!(cell & cell_pile)) continue;
            const bool indoors = (cell & cell_indoors) != 0;
            // Building -1 accepts only outdoor cells. Otherwise the cell must be indoors and its
            // 1-based zone must equal building + 1; for example, building 3 matches zone 4.
            const bool here = building < 0 ? !indoors : indoors && cell_zone_of(cell) == building + 1;
            if (!here) continue;
            const ground_pile* p = ground_pile_at(row, col);
            // A cell flagged as a pile may still yield no pile record.
            if (p != nullptr && p->money >= 0) draw_pile(surface, p, row, col);
        }
}

i32 is_empty_body(const unit* u) {
    const bool nothing_to_take = u->money == 0 && u->bag[0] == 0 && u->person_id >= empty_body_person_from;
    return nothing_to_take && (u->kind & kind_creature) ? 1 : 0;
}

void draw_ground(u16* surface) {
    // The order sets what covers what; the piles come last and lie over everything else on the
    // ground.
    draw_terrain(surface);
    draw_static_sprites(surface);
    draw_outdoor_dead(surface);
    draw_outdoor_markers(surface);
    draw_ground_piles(surface, -1);
}

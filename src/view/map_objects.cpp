/*
 * Draws a map object (its body, its front with the building's interior behind it, its roof unless
 * a player unit is inside, and its flames) and the interior of a building. The interior goes in
 * this order: interior sprites, dead units, markers, piles, shadows, then living units. Units come
 * from the per-building lists that location_view fills at the start of the frame. Each picture
 * that passes a hit test overwrites the hover result, so the last one drawn under the pointer
 * wins.
 */
#include "view/map_objects.h"

#include <algorithm>

#include "data/game_data.h"
#include "data/settings.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "gfx/kept_sprites.h"
#include "gfx/picture_store.h"
#include "gfx/shadow.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/depth_sort.h"
#include "view/ground.h"
#include "view/hover.h"
#include "view/location_view.h"
#include "view/unit_figure.h"
#include "view/unit_frames.h"
#include "world/location_map.h"
#include "world/travel.h"

namespace {

// An object can be hovered when it is targetable or its palette names a pile.
bool hoverable(const map_object& o) { return (o.flags & object_targetable) || palette_pile_of(o.palette) != 0; }

void draw_object_picture(u16* surface, i32 object, const rle_sprite8* picture, const palette16* palette, i32 x,
                         i32 y) {
    if (picture == nullptr) return;
    draw_kept_sprite8(surface, picture, palette, x, y);
    if (hoverable(map_objects[object]) && hit_test_sprite8(picture, x, y)) hovered_map_object = object;
}

void draw_flames(u16* surface, map_object& o, const object_sprite_set& set) {
    // The count is clamped to the object's flame slots.
    const i32 count = std::clamp<i32>(set.flame_count, 0, object_flame_slots);
    for (i32 i = 0; i < count; ++i) {
        const object_flame& flame = set.flames[i];
        // A flame of unknown type is neither drawn nor advanced.
        if (flame.type < 0 || flame.type >= flame_type_count) continue;
        const i32 n = o.flame_frames[i];
        // A frame number past the flame pictures draws nothing, but the frame still advances.
        const rle_sprite* picture = n < flame_picture_count ? flame_frames[n] : nullptr;
        if (picture != nullptr) {
            const i32 x = o.x + flame.dx + view_offset_x, y = o.y + flame.dy + view_offset_y;
            if (glowing_flames)
                draw_glow_sprite16(surface, static_cast<const glow_sprite*>(picture), x, y);
            else
                draw_sprite16(surface, static_cast<const rle_sprite16*>(picture), x, y);
        }
        const u8* range = flame_ranges[flame.type];
        // Frames advance on every draw and wrap from range[1] back to range[0]. For example, with
        // {3, 6} the frames run 3, 4, 5, 6, 3.
        o.flame_frames[i] = static_cast<u8>(n + 1 > range[1] ? range[0] : n + 1);
    }
}

// The interior sprites of the building, in list order.
void draw_interior_sprites(u16* surface, i32 building, bool unlit) {
    const i32 count = std::clamp(interior_sprite_counts[building], 0, interior_list_length);
    for (i32 i = 0; i < count; ++i) {
        const rle_sprite8* picture = interior_sprite_pictures[building][i];
        if (picture == nullptr) continue;
        const static_sprite& s = interior_sprites[building][i];
        const u32 palette = palette_offset_of(s.palette);
        const i32 x = view_offset_x + s.x, y = view_offset_y + s.y;
        // An unlit building's interior keeps its palette untinted.
        draw_kept_sprite8(surface, picture, unlit ? untinted_palette(palette) : tinted_palette(palette), x, y);
        if (palette_pile_of(s.palette) != 0 && hit_test_sprite8(picture, x, y))
            hovered_interior_sprite = building * interior_list_length + i;
    }
}

// The building's dead (living == false) or living units in their own depth
// order, chained through the frame's pool.
void draw_interior_units(u16* surface, i32 building, bool living) {
    interior_depth_clear();
    for (i32 k = 0; k < building_unit_counts[building]; ++k) {
        unit* u = building_units[building][k];
        // A clear removed bit means living; only units of the requested kind pass.
        if (((u->kind & kind_removed) == 0) != living) continue;
        i32 x, y;
        unit_screen_position(u, &x, &y);
        if (!unit_on_screen(u, x, y)) continue;
        // Living units sort by their standing foot row, dead ones by the bottom of their sprite.
        const i32 foot = living ? standing_foot_row(u, y) : y + u->sprite_height;
        interior_depth_insert(unit_id_of(u) - 1, x, y, depth_unit, foot);
    }
    // The walk starts no higher than the top of the view.
    depth_walk(interior_buckets, std::max(interior_foot_min, view_top), interior_foot_max,
               [surface, living](const depth_entry& e) {
                   if (living)
                       draw_unit(surface, &units[e.thing], e.x, e.y);
                   else
                       draw_dead_unit(surface, e);
               });
}

void draw_interior_markers(u16* surface, i32 building) {
    if (!selection_markers) return;
    for (i32 k = 0; k < building_unit_counts[building]; ++k)
        if (is_selected(building_units[building][k])) draw_selection_marker(surface, building_units[building][k]);
}

void draw_interior_shadows(u16* surface, i32 building) {
    if (!shadows_on) return;
    // Shadows of all the building's units are gathered first, then applied once.
    shadow_begin();
    for (i32 k = 0; k < building_unit_counts[building]; ++k) add_unit_shadow(building_units[building][k]);
    apply_shadow_spans(surface);
}

}  // namespace

void draw_map_object(u16* surface, i32 object, i32 x, i32 y) {
    const i32 set_id = map_object_set_id(object);
    if (set_id < 0) return;
    map_object& o = map_objects[object];
    const object_sprite_set& set = object_sprite_sets[set_id];
    const u32 palette = palette_offset_of(o.palette);
    // The body is left untinted when the object lights itself, or when the location has no tint
    // and the object has two or more flames.
    const bool body_lit = (o.flags & object_self_lit) || (location_tint == 0 && set.flame_count >= 2);
    draw_object_picture(surface, object, object_frame_of(object).body,
                        body_lit ? untinted_palette(palette) : tinted_palette(palette), x, y);
    const rle_sprite8* front = object_set_picture(set_id, set.front_offset);
    // Objects numbered below building_count are treated as buildings.
    const bool building = object < building_count;
    if (front != nullptr) {
        // The interior is drawn only for objects with a front, between the body and the front, so
        // the front covers it.
        if (building) draw_interior(surface, object, (o.flags & object_self_lit) ? 1 : 0);
        draw_object_picture(surface, object, front, tinted_palette(palette), x, y);
    }
    // A building's roof is left off while a player unit is inside.
    if (!building || !player_inside[object])
        draw_object_picture(surface, object, object_set_picture(set_id, set.roof_offset), tinted_palette(palette), x, y);
    draw_flames(surface, o, set);
}

void draw_interior(u16* surface, i32 building, i32 unlit) {
    // Indexes outside the building lists draw nothing.
    if (building < 0 || building >= building_count) return;
    draw_interior_sprites(surface, building, unlit == 1);
    draw_interior_units(surface, building, false);
    draw_interior_markers(surface, building);
    draw_ground_piles(surface, building);
    draw_interior_shadows(surface, building);
    // Living units come last, so they stand over the shadows, piles and markers.
    draw_interior_units(surface, building, true);
}

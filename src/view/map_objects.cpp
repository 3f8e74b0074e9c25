#include "view/map_objects.h"

#include <algorithm>

#include "data/random.h"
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

const u8 flame_ranges[flame_type_count][2] = {
    {0, 10}, {11, 21}, {22, 32}, {33, 43}, {44, 54}, {55, 59}, {60, 73},
};

namespace {

// A flame type outside the table starts at frame 0: the set's header comes
// from the archive.
u8 random_flame_frame(i32 type) {
    if (type < 0 || type >= flame_type_count) return 0;
    const u8* range = flame_ranges[type];
    return static_cast<u8>(range[0] + random_below(range[1] - range[0] + 1));
}

}  // namespace

void start_map_object_animation(i32 object) {
    if (const object_sprite_set* set = map_object_set(object)) start_map_object_animation(map_objects[object], *set);
}

void start_map_object_animation(map_object& o, const object_sprite_set& set) {
    if (set.frame_delay != 0) {
        o.frame_delay = set.frame_delay;
        o.frame = static_cast<u8>(random_below(set.frame_count));
    } else {
        o.frame_delay = 0;
        o.frame = 0;
    }
    const i32 flames = set.flame_count < object_flame_slots ? set.flame_count : object_flame_slots;
    for (i32 k = 0; k < flames; ++k) o.flame_frames[k] = random_flame_frame(set.flames[k].type);
}

namespace {

bool hoverable(const map_object& o) { return (o.flags & object_targetable) || palette_pile_of(o.palette) != 0; }

void draw_object_picture(u16* surface, i32 object, const rle_sprite8* picture, const palette16* palette, i32 x,
                         i32 y) {
    if (picture == nullptr) return;
    draw_kept_sprite8(surface, picture, palette, x, y);
    if (hoverable(map_objects[object]) && hit_test_sprite8(picture, x, y)) hovered_map_object = object;
}

void draw_flames(u16* surface, map_object& o, const object_sprite_set& set) {
    const i32 count = std::clamp<i32>(set.flame_count, 0, object_flame_slots);
    for (i32 i = 0; i < count; ++i) {
        const object_flame& flame = set.flames[i];
        if (flame.type < 0 || flame.type >= flame_type_count) continue;
        const i32 n = o.flame_frames[i];
        const rle_sprite* picture = n < flame_picture_count ? flame_frames[n] : nullptr;
        if (picture != nullptr) {
            const i32 x = o.x + flame.dx + view_offset_x, y = o.y + flame.dy + view_offset_y;
            if (glowing_flames)
                draw_glow_sprite16(surface, static_cast<const glow_sprite*>(picture), x, y);
            else
                draw_sprite16(surface, static_cast<const rle_sprite16*>(picture), x, y);
        }
        const u8* range = flame_ranges[flame.type];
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
        if (((u->kind & kind_removed) == 0) != living) continue;
        i32 x, y;
        unit_screen_position(u, &x, &y);
        if (!unit_on_screen(u, x, y)) continue;
        const i32 foot = living ? standing_foot_row(u, y) : y + u->sprite_height;
        interior_depth_insert(unit_id_of(u) - 1, x, y, depth_unit, foot);
    }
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
    shadow_begin();
    for (i32 k = 0; k < building_unit_counts[building]; ++k) add_unit_shadow(building_units[building][k]);
    apply_shadow_spans(surface);
}

}  // namespace

const rle_sprite8* object_set_picture(i32 set, u32 offset) {
    if (offset == sprite_offset_none) return nullptr;
    const u8* header = sprite_set_bytes(set, offset, 4);
    if (header == nullptr || kept_sprite_length(header, sprite_set_data_size(set) - offset) == 0) return nullptr;
    return reinterpret_cast<const rle_sprite8*>(header);
}

object_frame object_frame_of(i32 object) {
    const i32 set = map_object_set_id(object);
    if (set < 0) return {};
    const object_sprite_set& header = object_sprite_sets[set];
    const i32 f = map_objects[object].frame < object_frame_slots ? map_objects[object].frame : 0;
    const object_frame_position& at = header.positions[f];
    object_frame frame;
    frame.body = object_set_picture(set, header.frames[f].picture_offset);
    frame.shadow = reinterpret_cast<const shadow_mask*>(object_set_picture(set, header.frames[f].shadow_offset));
    frame.shadow_dx = at.shadow_dx;
    frame.shadow_dy = at.shadow_dy;
    frame.body_dx = at.body_dx;
    frame.body_dy = at.body_dy;
    return frame;
}

void draw_map_object(u16* surface, i32 object, i32 x, i32 y) {
    const i32 set_id = map_object_set_id(object);
    if (set_id < 0) return;
    map_object& o = map_objects[object];
    const object_sprite_set& set = object_sprite_sets[set_id];
    const u32 palette = palette_offset_of(o.palette);
    const bool body_lit = (o.flags & object_self_lit) || (location_tint == 0 && set.flame_count >= 2);
    draw_object_picture(surface, object, object_frame_of(object).body,
                        body_lit ? untinted_palette(palette) : tinted_palette(palette), x, y);
    const rle_sprite8* front = object_set_picture(set_id, set.front_offset);
    const bool building = object < building_count;
    if (front != nullptr) {
        if (building) draw_interior(surface, object, (o.flags & object_self_lit) ? 1 : 0);
        draw_object_picture(surface, object, front, tinted_palette(palette), x, y);
    }
    if (!building || !player_inside[object])
        draw_object_picture(surface, object, object_set_picture(set_id, set.roof_offset), tinted_palette(palette), x, y);
    draw_flames(surface, o, set);
}

void draw_interior(u16* surface, i32 building, i32 unlit) {
    if (building < 0 || building >= building_count) return;
    draw_interior_sprites(surface, building, unlit == 1);
    draw_interior_units(surface, building, false);
    draw_interior_markers(surface, building);
    draw_ground_piles(surface, building);
    draw_interior_shadows(surface, building);
    draw_interior_units(surface, building, true);
}

void animate_objects() {
    const i32 count = std::clamp(map_object_count, 0, map_object_capacity);
    for (i32 i = 0; i < count; ++i) {
        map_object& o = map_objects[i];
        const object_sprite_set* set = map_object_set(i);
        if (o.frame_delay == 0 || set == nullptr) continue;
        if (o.frame_delay > 1) {
            --o.frame_delay;
            continue;
        }
        ++o.frame;
        if (o.frame >= set->frame_count) o.frame = 0;
        o.frame_delay = set->frame_delay;
    }
}

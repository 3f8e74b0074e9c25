/*
 * Draws one frame of everything standing outside. draw_actors first counts newly loaded object
 * sprite sets. When shadows are on, it then lays the shadows of outside units and shadow-casting
 * objects onto the surface. Next it enters the on-screen objects, living units and missiles into
 * the depth buckets by foot row. Last it walks the rows from view_top to depth_max, drawing each
 * entry by its kind. Every screen position is a map position plus the camera's view offsets, so
 * those offsets must be current before this runs.
 */
#include "view/actors.h"

#include <algorithm>
#include <cmath>

#include "data/game_clock.h"
#include "data/game_data.h"
#include "data/interface_pictures.h"
#include "data/sprite_cache.h"
#include "gfx/lit_tile.h"
#include "gfx/shadow.h"
#include "gfx/sprite.h"
#include "gfx/tint.h"
#include "units/missiles.h"
#include "units/units.h"
#include "view/camera.h"
#include "view/daylight.h"
#include "view/depth_sort.h"
#include "view/location_view.h"
#include "view/map_objects.h"
#include "view/unit_figure.h"
#include "view/unit_frames.h"
#include "world/location_map.h"

namespace {

// The light spot is 64 pixels square; shifting its corner back by half centres it on the missile's
// position.
constexpr i32 missile_light_size = 64;
constexpr i32 missile_light_half = 32;
// A missile whose bane is this value burns: it gets a light spot and is drawn with the untinted
// palette.
constexpr i8 burning_bane = 0;

// Loops run over the count kept within 0..capacity, so a negative count gives no iterations.
i32 object_total() { return std::clamp(map_object_count, 0, map_object_capacity); }

i32 missile_total() { return std::clamp(missile_count, 0, missile_capacity); }

// A kind with two or more flames is lit by them and casts no shadow.
bool casts_shadow(const object_sprite_set& set) { return set.flame_count < 2; }

// Unit shadows are gathered first, then object shadows. All spans collected between shadow_begin
// and apply_shadow_spans land on the surface in one go.
void lay_shadows(u16* surface) {
    shadow_begin();
    for (i32 i = 0; i < outside_unit_count; ++i) add_unit_shadow(outside_units[i]);
    for (i32 i = 0; i < object_total(); ++i) {
        if (!object_set_ready(i) || (map_objects[i].flags & object_hidden)) continue;
        if (!casts_shadow(*map_object_set(i))) continue;
        const object_frame frame = object_frame_of(i);
        // A frame without a shadow picture adds nothing.
        if (frame.shadow != nullptr)
            add_shadow_spans(frame.shadow, map_objects[i].x + frame.shadow_dx + view_offset_x,
                             map_objects[i].y + frame.shadow_dy + view_offset_y);
    }
    apply_shadow_spans(surface);
}

// The visibility test uses the set's largest width and height rather than this frame's, so every
// frame of a kind is judged by the same box.
void enter_objects() {
    for (i32 i = 0; i < object_total(); ++i) {
        if (!object_set_ready(i) || (map_objects[i].flags & object_hidden)) continue;
        const object_sprite_set& set = *map_object_set(i);
        const object_frame frame = object_frame_of(i);
        const i32 x = map_objects[i].x + frame.body_dx + view_offset_x;
        const i32 y = map_objects[i].y + frame.body_dy + view_offset_y;
        i32 foot = y + set.max_height;
        if (!touches_view_area(x, y, set.max_width, foot)) continue;
        // The raised foot is applied after the visibility test, so the test still sees the full
        // height. Example: y 300 and max_height 120 give foot 420; raised, it becomes 390, so the
        // object is drawn before things whose feet lie on rows 391 to 420.
        if (map_objects[i].flags & object_foot_raised) foot = std::max(0, foot - set.max_height / 4);
        depth_insert(i, x, y, depth_object, foot);
    }
}

void enter_living_units() {
    for (i32 i = 0; i < outside_unit_count; ++i) {
        const unit* u = outside_units[i];
        if (u->kind & kind_removed) continue;
        i32 x, y;
        unit_screen_position(u, &x, &y);
        if (!unit_on_screen(u, x, y)) continue;
        // The entry keeps unit id minus one because draw_entry indexes `units` with it directly.
        depth_insert(unit_id_of(u) - 1, x, y, depth_unit, standing_foot_row(u, y));
    }
}

// A map position on the screen, worked out in floating point and truncated.
i32 screen_coordinate(i32 offset, float position, i32 shift) {
    // Truncation goes toward zero, so -0.5 becomes 0 rather than -1.
    return static_cast<i32>(std::trunc(static_cast<double>(offset) + position + shift));
}

void enter_missiles() {
    for (i32 i = 0; i < missile_total(); ++i) {
        const missile& m = missiles[i];
        // Sprite 0 marks a slot with no missile in flight.
        if (m.sprite == 0) continue;
        const i32 x = screen_coordinate(view_offset_x, m.x, m.draw_dx);
        const i32 y = screen_coordinate(view_offset_y, m.y, m.draw_dy);
        if (!touches_view_area(x, y, missile_box, y + missile_box)) continue;
        depth_insert(i, x, y, depth_missile, y + missile_foot);
    }
}

// The entry's kind decides which array its index refers to.
void draw_entry(u16* surface, const depth_entry& e) {
    switch (e.kind) {
    case depth_missile: draw_missile(surface, e.thing, e.x, e.y); break;
    case depth_object: draw_map_object(surface, e.thing, e.x, e.y); break;
    case depth_unit: draw_unit(surface, &units[e.thing], e.x, e.y); break;
    default: break;
    }
}

}  // namespace

bool object_set_ready(i32 object) {
    const i32 id = map_object_set_id(object);
    if (id < 0) return false;
    map_object& o = map_objects[object];
    // Already counted: the object stays ready without raising the count again.
    if (!(o.flags & object_uncounted)) return true;
    // While the set is still loading, the flag stays set, so the object is checked again on a
    // later call.
    if (object_sprite_sets[id].flags & object_set_not_loaded) return false;
    // The flag is cleared before counting, so each object raises its set's count at most once.
    o.flags &= static_cast<u8>(~object_uncounted);
    // A set that the pool dropped again holds no reference to raise.
    if (sprite_set_refs[id] >= 0) ++sprite_set_refs[id];
    return true;
}

void draw_actors(u16* surface) {
    depth_reset();
    // Counts every newly loaded set even when the shadow pass is skipped. The later passes ask
    // again and find the flag already cleared.
    for (i32 i = 0; i < object_total(); ++i) object_set_ready(i);
    if (shadows_on) lay_shadows(surface);
    depth_max = 0;
    enter_objects();
    enter_living_units();
    enter_missiles();
    // Rows above view_top are not walked; touches_view_area already rejects any foot above that
    // row.
    depth_walk(depth_buckets, view_top, depth_max, [surface](const depth_entry& e) { draw_entry(surface, e); });
}

void draw_missile(u16* surface, i32 index, i32 x, i32 y) {
    const missile& m = missiles[index];
    // Even ticks show `sprite`, odd ticks `sprite` + 1.
    const i32 image = m.sprite + (game_ticks & 1);
    const auto* picture = static_cast<const rle_sprite8*>(interface_picture(image));
    if (m.bane == burning_bane) {
        draw_light_spot(surface, missile_light, screen_coordinate(view_offset_x, m.x, -missile_light_half),
                        screen_coordinate(view_offset_y, m.y, -missile_light_half), missile_light_size,
                        missile_light_size);
        if (picture != nullptr) draw_sprite8(surface, picture, untinted_palette(0), x, y);
    } else if (picture != nullptr) {
        draw_sprite8(surface, picture, tinted_palette(0), x, y);
    }
}
